/*
 * Builds the player's drone set-up from saved progress and settings defaults, and answers look-ups
 * in three catalogues keyed by identifier. Construction loads the assets, injection finds the
 * save/load service, and initialisation then fills the set-up field by field. Later changes arrive
 * one group at a time and stay in memory until a save asks for them. The loops all walk the same
 * field table, so a field added there is restored and updated without changes here.
 */
#include "game/services/DroneSetupService.h"

#include <fmt/format.h>

#include <string>
#include <type_traits>

#include "framework/core/ResourcesExtensions.h"
#include "framework/core/StringExtensions.h"
#include "game/core/DroneSetupFields.h"
#include "game/core/DroneSetupRanges.h"
#include "game/core/StaticDataCatalog.h"

namespace game {

namespace {

// A stored enumeration is unset only as None, a stored number only as exactly 0.
template <class T>
T StoredOrDefault(T stored, T defaultValue) {
    // With a default of 30, a stored 0 gives 30 while a stored 0.5 stays 0.5.
    return stored == T{} ? defaultValue : stored;
}

template <class T>
std::string ValueText(T value) {
    // Enumerations are printed as their underlying number. The branch is chosen at compile time,
    // so the formatter is never instantiated for an enumeration type.
    if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(value));
    } else {
        return fmt::format("{}", value);
    }
}

const char* GroupMessage(SetupGroup group) {
    switch (group) {
        case SetupGroup::Drone:
            return "Set drone settings";
        case SetupGroup::Movement:
            return "Set movement settings";
        case SetupGroup::Visual:
            return "Set visual settings";
        case SetupGroup::Rates:
            return "Set rates settings";
    }
    // Reached only by a value outside the listed groups; the switch has no default case.
    return "Set settings";
}

}  // namespace

// The source paths are declared before the members built from them, and members initialise in
// declaration order, so moving a path below its user would read an unconstructed string.
DroneSetupService::DroneSetupService()
    : _settings(norix::ResourcesExtensions::LoadResources<DroneSetupSettings>(_sourceSettings)),
      _drones(StaticDataCatalog::Build(_sourceDrones, &DroneStaticData::DroneId, "DroneId")),
      _ammunition(StaticDataCatalog::Build(_sourceAmmunition, &AmmunitionStaticData::AmmunitionId,
                                           "AmmunitionId")),
      _movement(StaticDataCatalog::Build(_sourceMovement, &MovementStaticData::MovementId,
                                         "MovementId")) {
    if (_settings == nullptr) {
        _defaultSettings = std::make_unique<DroneSetupSettings>();
        _settings = _defaultSettings.get();
    }
}

void DroneSetupService::Inject() {
    _saveLoad = GetService<norix::ISaveLoadService<ProgressData>>();
}

void DroneSetupService::Init() {
    // Without the save/load service (reported by the look-up) the set-up is the first run's.
    const ProgressData data = _saveLoad != nullptr ? _saveLoad->GetProgressData() : ProgressData{};
    const DroneSetupSettings& defaults = *_settings;
    // The lambda is generic because the field type differs from entry to entry; the stored value
    // and its fallback take the type of the member.
    ForEachSetupField([&](const auto& field) {
        const auto stored = data.*field.member;
        const auto fallback = defaults.*field.member;
        // The default stands in for a value no set-up could hold, so the next save mends it.
        if (stored != decltype(stored){} && !IsSetupValueInRange(field.name, stored)) {
            Warning(fmt::format("The stored '{}' {} is out of its range; the default {} is used",
                                field.name, ValueText(stored), ValueText(fallback)));
            _setup.*field.member = fallback;
            // Leaves only the lambda; the walk goes on with the next field.
            return;
        }
        _setup.*field.member = StoredOrDefault(stored, fallback);
    });
}

// Copies just the fields of the named group, so a caller may pass a whole set-up whose other
// groups are out of date without disturbing them.
void DroneSetupService::SetSetup(SetupGroup group, const DroneSetup& values) {
    ForEachSetupField([&](const auto& field) {
        if (field.group == group) {
            _setup.*field.member = values.*field.member;
        }
    });
    Debug(GroupMessage(group), _settings->Debug);
}

const DroneStaticData* DroneSetupService::GetStaticData(game::DroneId id) {
    return Find(_drones, id);
}

const AmmunitionStaticData* DroneSetupService::GetStaticData(game::AmmunitionId id) {
    return Find(_ammunition, id);
}

const MovementStaticData* DroneSetupService::GetStaticData(game::MovementId id) {
    return Find(_movement, id);
}

void DroneSetupService::UpdateProgress(ProgressData& data) {
    // Assigns only the set-up base part of the progress, leaving its other data as the caller had
    // it.
    static_cast<DroneSetup&>(data) = _setup;
}

// Serves the three look-ups above, each choosing its catalogue by the identifier's type. An
// unknown identifier is logged as an error and gives null, which callers must handle.
template <class TId, class TData>
const TData* DroneSetupService::Find(const std::map<TId, const TData*>& catalogue, TId id) {
    const auto found = catalogue.find(id);
    if (found != catalogue.end()) {
        return found->second;
    }
    Error(fmt::format("Not found static data by '{}'", norix::StringExtensions::ToText(id)));
    return nullptr;
}

}  // namespace game
