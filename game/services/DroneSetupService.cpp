/*
 * Resolves the drone set-up in Init from the saved progress and the settings, keeps it in plain
 * fields that the setters overwrite, and copies those fields back in UpdateProgress. The setters
 * save nothing themselves, so a change reaches the progress only when UpdateProgress next runs.
 * Inject has to come before Init, and Init before UpdateProgress, because the fields are None or 0
 * until Init fills them. Catalogue look-ups are separate from this state and go through the shared
 * Find.
 */
#include "game/services/DroneSetupService.h"

#include <fmt/format.h>

#include "framework/core/ResourcesExtensions.h"
#include "framework/core/StringExtensions.h"
#include "game/core/StaticDataCatalog.h"

namespace game {

namespace {

// A stored enumeration is unset only as None, a stored number only as exactly 0.
template <class T>
T StoredOrDefault(T stored, T defaultValue) {
    // T{} is None for the enumerations and 0 for floats. With a default FOV of 60, a stored 0
    // gives 60 and a stored 75 stays 75; a stored Off is a choice and is kept even where the
    // default is On.
    return stored == T{} ? defaultValue : stored;
}

}  // namespace

// Members are initialised in the order of their declaration, so the path strings must stay
// declared above _settings and the maps that are built from them.
DroneSetupService::DroneSetupService()
    : _settings(norix::ResourcesExtensions::LoadResources<DroneSetupSettings>(_sourceSettings)),
      _drones(StaticDataCatalog::Build(_sourceDrones, &DroneStaticData::DroneId)),
      _ammunition(StaticDataCatalog::Build(_sourceAmmunition, &AmmunitionStaticData::AmmunitionId)),
      _movement(StaticDataCatalog::Build(_sourceMovement, &MovementStaticData::MovementId)) {
    if (_settings == nullptr) {
        // _defaultSettings owns the fallback while _settings merely points at it. From here on
        // _settings is not null, which lets the other methods dereference it unchecked.
        _defaultSettings = std::make_unique<DroneSetupSettings>();
        _settings = _defaultSettings.get();
    }
}

void DroneSetupService::Inject() {
    _saveLoad = GetService<norix::ISaveLoadService<ProgressData>>();
}

// Each field is resolved on its own, so a partly filled progress mixes saved values with defaults.
// A new set-up value needs a line here and one in UpdateProgress, or it is lost between runs.
void DroneSetupService::Init() {
    // Without the save/load service (reported by the look-up) the set-up is the first run's.
    const ProgressData data = _saveLoad != nullptr ? _saveLoad->GetProgressData() : ProgressData{};
    const DroneSetupSettings& defaults = *_settings;
    _droneId = StoredOrDefault(data.DroneId, defaults.DroneId);
    _ammunitionId = StoredOrDefault(data.AmmunitionId, defaults.AmmunitionId);
    _cameraAngle = StoredOrDefault(data.CameraAngle, defaults.CameraAngle);
    _fov = StoredOrDefault(data.FOV, defaults.FOV);
    _fps = StoredOrDefault(data.FPS, defaults.FPS);
    _movementId = StoredOrDefault(data.MovementId, defaults.MovementId);
    _pitchInversion = StoredOrDefault(data.PitchInversion, defaults.PitchInversion);
    _yawSensitivity = StoredOrDefault(data.YawSensitivity, defaults.YawSensitivity);
    _pitchSensitivity = StoredOrDefault(data.PitchSensitivity, defaults.PitchSensitivity);
    _rollSensitivity = StoredOrDefault(data.RollSensitivity, defaults.RollSensitivity);
    _pixelation = StoredOrDefault(data.Pixelation, defaults.Pixelation);
    _camera4by3 = StoredOrDefault(data.Camera4by3, defaults.Camera4by3);
    _interference = StoredOrDefault(data.Interference, defaults.Interference);
}

// Values are stored as given, without a range or catalogue check. A None or 0 passed here is in
// force for this run, but once saved it reads as unset in Init.
void DroneSetupService::SetDroneSettings(game::DroneId droneId, game::AmmunitionId ammunitionId,
                                         float cameraAngle, float fov, SetupBool fps) {
    _droneId = droneId;
    _ammunitionId = ammunitionId;
    _cameraAngle = cameraAngle;
    _fov = fov;
    _fps = fps;
    Debug("Set drone settings", _settings->Debug);
}

void DroneSetupService::SetMovementSettings(game::MovementId movementId, SetupBool pitchInversion,
                                            float yawSensitivity, float pitchSensitivity,
                                            float rollSensitivity) {
    _movementId = movementId;
    _pitchInversion = pitchInversion;
    _yawSensitivity = yawSensitivity;
    _pitchSensitivity = pitchSensitivity;
    _rollSensitivity = rollSensitivity;
    Debug("Set movement settings", _settings->Debug);
}

void DroneSetupService::SetVisualSettings(SetupBool pixelation, SetupBool camera4by3,
                                          SetupBool interference) {
    _pixelation = pixelation;
    _camera4by3 = camera4by3;
    _interference = interference;
    Debug("Set visual settings", _settings->Debug);
}

// The identifier's type picks the overload and with it the catalogue to search.
const DroneStaticData* DroneSetupService::GetStaticData(game::DroneId id) {
    return Find(_drones, id);
}

const AmmunitionStaticData* DroneSetupService::GetStaticData(game::AmmunitionId id) {
    return Find(_ammunition, id);
}

const MovementStaticData* DroneSetupService::GetStaticData(game::MovementId id) {
    return Find(_movement, id);
}

// Writes the resolved values, defaults included. After a save with a default FOV of 60 the
// progress holds 60, so a later change of that default no longer affects this player.
void DroneSetupService::UpdateProgress(ProgressData& data) {
    data.DroneId = _droneId;
    data.AmmunitionId = _ammunitionId;
    data.CameraAngle = _cameraAngle;
    data.FOV = _fov;
    data.FPS = _fps;
    data.MovementId = _movementId;
    data.PitchInversion = _pitchInversion;
    data.YawSensitivity = _yawSensitivity;
    data.PitchSensitivity = _pitchSensitivity;
    data.RollSensitivity = _rollSensitivity;
    data.Pixelation = _pixelation;
    data.Camera4by3 = _camera4by3;
    data.Interference = _interference;
}

template <class TId, class TData>
const TData* DroneSetupService::Find(const std::map<TId, const TData*>& catalogue, TId id) {
    const auto found = catalogue.find(id);
    if (found != catalogue.end()) {
        return found->second;
    }
    // An identifier absent from the catalogue is reported and yields null, so callers must check
    // the result.
    Error(fmt::format("Not found static data by '{}'", norix::StringExtensions::ToText(id)));
    return nullptr;
}

}  // namespace game
