/*
 * Holds one function pointer per service switch in an array that runs parallel to the list of
 * switch names: the position of a name in the list is the position of its factory in the table.
 * Add, Replace and Find first turn the name into that position, so an unknown name never reaches
 * the table. Add fills only an empty slot, while Replace overwrites whatever is there.
 */
#include "framework/core/NorixServiceFactories.h"

#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/Console.h"

namespace norix {

namespace {

// The service switches of NorixSettings that a factory may stand for.
constexpr std::array<std::string_view, 19> kSwitches = {
    "LoggerService",      "FirebaseAppService",  "FirebaseRemoteConfig",   "AppMetricaService",
    "AudioService",       "CasService",          "CoroutineRunnerService", "DateTimeService",
    "FactoryService",     "LocalizationService", "NotificationService",    "NumbersService",
    "PreferencesService", "RandomService",       "SaveLoadService",        "SceneLoaderService",
    "SocialService",      "StateMachineService", "VibrationService",
};

// A plain array: filling it needs no constructed object, whenever the registrar runs.
std::array<NorixServiceFactory, kSwitches.size()>& Table() {
    // Built on the first call and zeroed by the braces, so an unfilled slot reads as null; Add
    // takes that for a free slot and Find returns it as no factory.
    static std::array<NorixServiceFactory, kSwitches.size()> table{};
    return table;
}

// The match is exact, case included: "FirebaseAppService" gives 1, "firebaseappservice" gives
// none.
std::optional<std::size_t> IndexOf(std::string_view switchName) {
    for (std::size_t i = 0; i < kSwitches.size(); ++i) {
        if (kSwitches[i] == switchName) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace

bool NorixServiceFactories::Add(std::string_view switchName, NorixServiceFactory factory) {
    const std::optional<std::size_t> index = IndexOf(switchName);
    if (!index || factory == nullptr) {
        engine::Console::Error(
            fmt::format("'{}' is not a service switch of 'NorixSettings'", switchName));
        return false;
    }
    NorixServiceFactory& slot = Table()[*index];
    if (slot != nullptr) {
        engine::Console::Error(fmt::format("'{}' has a service factory already", switchName));
        return false;
    }
    slot = factory;
    return true;
}

// A null factory is accepted and empties the slot. Null comes back both for a slot that was empty
// and for an unknown name; only the second prints a line.
NorixServiceFactory NorixServiceFactories::Replace(std::string_view switchName,
                                                   NorixServiceFactory factory) {
    const std::optional<std::size_t> index = IndexOf(switchName);
    if (!index) {
        engine::Console::Error(
            fmt::format("'{}' is not a service switch of 'NorixSettings'", switchName));
        return nullptr;
    }
    NorixServiceFactory previous = Table()[*index];
    Table()[*index] = factory;
    return previous;
}

NorixServiceFactory NorixServiceFactories::Find(std::string_view switchName) {
    const std::optional<std::size_t> index = IndexOf(switchName);
    // An unknown name gives null without a console line, just like a switch whose slot is empty.
    return index ? Table()[*index] : nullptr;
}

}  // namespace norix
