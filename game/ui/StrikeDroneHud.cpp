/*
 * Turns the strike drone's state into labels, a gauge and an overlay. Speed, altitude and flight
 * mode are polled in Update, while warnings, battery and signal arrive through subscriptions made
 * in Construct. Both paths compare with the last shown value first, so a text is looked up or
 * built only on a change. Awake must run before Construct, which relies on the services and the
 * overlay opacity it fetches. When the spawner reports no drone, the HUD drops its subscriptions
 * and pointer, then closes.
 */
#include "game/ui/StrikeDroneHud.h"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "framework/core/StringExtensions.h"
#include "framework/services/LocalizationExtensions.h"
#include "game/core/SetupBool.h"

namespace game {

namespace {

void SetVisible(engine::ui::Text* label, bool visible) {
    if (label != nullptr) {
        label->GetGameObject().SetActive(visible);
    }
}

// "<number> <unit>" without touching the heap for the short read-outs.
void ShowNumber(engine::ui::Text* label, int value, const std::string& unit) {
    if (label == nullptr) {
        return;
    }
    char buffer[48];
    // Output stops at 48 characters, so a long unit is cut rather than overrunning the buffer. No
    // terminator is written, hence the string is built from the start and end positions.
    const auto end = fmt::format_to_n(buffer, sizeof(buffer), "{} {}", value, unit).out;
    label->SetText(std::string(buffer, end));
}

// A unit's translation, or the unit as written when the translations do not carry it.
std::string UnitText(std::string_view key, const std::string& unit) {
    std::string text = norix::LocalizationExtensions::ToLocalization(key);
    // A key without a translation is recognised by coming back in single quotes: "SpeedUnit" has 9
    // characters, so an 11-character 'SpeedUnit' in quotes counts as missing. The size test comes
    // first, which keeps front() and back() off an empty text.
    const bool missing = text.size() == key.size() + 2 && text.front() == '\'' &&
                         text.back() == '\'' && text.compare(1, key.size(), key) == 0;
    return missing ? unit : text;
}

}  // namespace

// These units stay in use when the translations have no entry for them.
StrikeDroneHud::StrikeDroneHud() : _speedUnit("km/h"), _altitudeUnit("m") {}

void StrikeDroneHud::Awake() {
    _droneSpawner = GetService<IDroneSpawnerService>();
    _droneSetup = GetService<IDroneSetupService>();
    if (const engine::ui::Image* overlay = _interference.Get()) {
        // Taken before any report changes the colour, as HandleNoSignalUpdate uses it as the
        // lowest opacity.
        _interferenceDefaultAlpha = overlay->GetColor().w;
    }
}

void StrikeDroneHud::Construct() {
    _strikeDrone = _droneSpawner != nullptr ? _droneSpawner->GetStrikeDrone() : nullptr;
    // The units in the player's language, read once: the read-outs change every frame.
    _speedUnit = UnitText("SpeedUnit", _speedUnit);
    // The present unit is passed as the fallback, so a missing key leaves it unchanged.
    _altitudeUnit = UnitText("AltitudeUnit", _altitudeUnit);

    // The shown kinds start at kUnset, so on the first call these None reports pass the equality
    // checks and hide the warnings. They run before SubscribeDrone, so they cannot overwrite a
    // report from the drone.
    HandleLandUpdate(DroneErrorType::None);
    HandleBatteryUpdate(DroneErrorType::None, 1.0f);
    HandleNoSignalUpdate(DroneErrorType::None, 0.0f);
    HandlePropellersUpdate(DroneErrorType::None, 0);

    if (_droneSetup != nullptr) {
        if (engine::ui::Image* overlay = _interference.Get()) {
            overlay->GetGameObject().SetActive(_droneSetup->Interference() == SetupBool::On);
        }
        if (engine::GameObject* fps = _fps.Get()) {
            fps->SetActive(_droneSetup->FPS() == SetupBool::On);
        }
    }

    if (_droneSpawner != nullptr) {
        _strikeDroneSpawned = _droneSpawner->OnStrikeDroneSpawned().Subscribe(
            [this](IDrone* drone) { HandleStrikeDroneSpawned(drone); });
    }
    SubscribeDrone();
}

void StrikeDroneHud::SubscribeDrone() {
    // Without a drone there is nothing to listen to; the HUD then keeps its resting state.
    if (_strikeDrone == nullptr) {
        return;
    }
    _landUpdate = _strikeDrone->OnLandUpdate().Subscribe(
        [this](DroneErrorType error) { HandleLandUpdate(error); });
    _batteryUpdate = _strikeDrone->OnBatteryUpdate().Subscribe(
        [this](DroneErrorType error, float value) { HandleBatteryUpdate(error, value); });
    _interferenceUpdate = _strikeDrone->OnInterferenceUpdate().Subscribe(
        [this](DroneErrorType error, float alpha) { HandleNoSignalUpdate(error, alpha); });
    _propellersUpdate = _strikeDrone->OnPropellersUpdate().Subscribe(
        [this](DroneErrorType error, int value) { HandlePropellersUpdate(error, value); });
}

void StrikeDroneHud::UnsubscribeDrone() {
    _landUpdate.Reset();
    _batteryUpdate.Reset();
    _interferenceUpdate.Reset();
    _propellersUpdate.Reset();
}

void StrikeDroneHud::OnDestroy() {
    _strikeDroneSpawned.Reset();
    UnsubscribeDrone();
    _strikeDrone = nullptr;
}

void StrikeDroneHud::Update() {
    if (_droneSetup != nullptr) {
        const MovementId movement = _droneSetup->GetMovementId();
        if (movement != _shownMovement) {
            _shownMovement = movement;
            if (engine::ui::Text* label = _movement.Get()) {
                // Read only when the mode changes, so the look-up stays off the frame.
                label->SetText(norix::LocalizationExtensions::ToLocalization(movement));
            }
        }
    }
    // The flight mode above comes from the set-up service and is shown even without a drone; the
    // read-outs below need one.
    if (_strikeDrone == nullptr) {
        return;
    }
    // The shown number starts at the lowest int, so the first ordinary reading is written.
    if (const int speed = _strikeDrone->Speed(); speed != _shownSpeed) {
        _shownSpeed = speed;
        ShowNumber(_speed.Get(), speed, _speedUnit);
    }
    if (const int altitude = _strikeDrone->Altitude(); altitude != _shownAltitude) {
        _shownAltitude = altitude;
        ShowNumber(_altitude.Get(), altitude, _altitudeUnit);
    }
}

void StrikeDroneHud::ShowWarning(engine::ui::Text* label, DroneErrorType error, bool visible) {
    if (label == nullptr) {
        return;
    }
    label->SetText(norix::LocalizationExtensions::ToLocalization(error));
    SetVisible(label, visible);
}

void StrikeDroneHud::HandleLandUpdate(DroneErrorType error) {
    if (error == _shownLand) {
        return;
    }
    _shownLand = error;
    ShowWarning(_landNow.Get(), error, error != DroneErrorType::None);
}

void StrikeDroneHud::HandleBatteryUpdate(DroneErrorType error, float value) {
    if (engine::ui::Image* gauge = _battery.Get()) {
        // The gauge follows every report, even when the warning kind is unchanged and the method
        // returns below.
        gauge->SetFillAmount(value);
    }
    if (error == _shownBattery) {
        return;
    }
    _shownBattery = error;
    ShowWarning(_batteryInfo.Get(), error, error != DroneErrorType::None);
}

void StrikeDroneHud::HandleNoSignalUpdate(DroneErrorType error, float alpha) {
    if (engine::ui::Image* overlay = _interference.Get()) {
        glm::vec4 color = overlay->GetColor();
        // The authored opacity is the floor: with 0.2 authored, an alpha of 0.1 leaves 0.2 and an
        // alpha of 0.7 gives 0.7.
        color.w = std::max(_interferenceDefaultAlpha, alpha);
        overlay->SetColor(color);
    }
    if (error == _shownSignal) {
        return;
    }
    _shownSignal = error;
    // An interference report changes only the overlay.
    ShowWarning(_noSignal.Get(), error, error == DroneErrorType::NoSignal);
}

void StrikeDroneHud::HandlePropellersUpdate(DroneErrorType error, int value) {
    // The value is compared as well because it is part of the text: the same error going from 5 to
    // 4 must rewrite the label.
    if (error == _shownPropellers && value == _shownPropellersValue) {
        return;
    }
    _shownPropellers = error;
    _shownPropellersValue = value;
    engine::ui::Text* label = _propellersDestroyed.Get();
    if (label == nullptr) {
        return;
    }
    label->SetText(norix::LocalizationExtensions::ToLocalization(error, value));
    SetVisible(label, error != DroneErrorType::None);
}

void StrikeDroneHud::HandleStrikeDroneSpawned(IDrone* drone) {
    // Only the loss of the drone matters here; a new one is not bound, since binding happens in
    // Construct.
    if (drone != nullptr) {
        return;
    }
    // The drone is gone: nothing of it may be read again, even before the deferred destroy.
    UnsubscribeDrone();
    _strikeDrone = nullptr;
    Close();
}

}  // namespace game
