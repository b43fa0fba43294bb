/*
 * Keeps the plugged-in controllers and the flight key bindings in step with what the player has
 * stored. The injected services must be in place before the start-up step, which loads the
 * bindings, pushes them into the input actions and runs the first device pass. Later passes
 * compare the engine's device list with the one remembered from the last change, calibrate
 * newcomers and show toasts for arrivals and departures. Saving a calibration or bindings writes
 * them to the preferences, when there are any, and applies them at once.
 */
#include "game/services/ControllerService.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/input/InputAction.h"
#include "engine/platform/InputDevices.h"
#include "framework/core/ResourcesExtensions.h"

namespace game {

// The settings path is declared ahead of the settings pointer in the class, so it is already
// initialised when this load reads it; keep that order.
ControllerService::ControllerService()
    : _settings(norix::ResourcesExtensions::LoadResources<ControllerSettings>(_sourceSettings)),
      _input(norix::ResourcesExtensions::LoadResources<InputWrapperSettings>(
          "Services/InputWrapperSettings")) {
    if (_settings == nullptr) {
        _defaultSettings = std::make_unique<ControllerSettings>();
        _settings = _defaultSettings.get();
    }
}

void ControllerService::Inject() {
    _preferences = GetService<norix::IPreferencesService>();
    _ui = GetService<IUIService>();
}

void ControllerService::Init() {
    if (_preferences != nullptr && _preferences->HasKey(kBindingsKey)) {
        _bindings = _preferences->LoadJson(kBindingsKey, ControlBindings{});
    }
    ApplyBindings();
    Tick();  // devices plugged in before the start read through their calibration at once
}

void ControllerService::Tick() {
    // The started flag forces the first pass even if the engine's generation equals the initial 0.
    if (_started && engine::InputDevices::Generation() == _generation) {
        return;
    }
    // Taken before the flag is set, so devices found on the first pass are calibrated without a
    // toast.
    const bool announce = _started;
    _started = true;
    _generation = engine::InputDevices::Generation();
    const auto devices = engine::InputDevices::All();
    // Devices are matched by id. With 1 and 2 known and 2 and 3 now plugged in, 1 is reported
    // gone, 2 is left alone, and 3 is calibrated and announced.
    for (const Known& known : _known) {
        const bool stays = std::any_of(devices.begin(), devices.end(),
                                       [&](const auto& d) { return d.id == known.id; });
        if (!stays) {
            Notice(kDisconnectedKey, known.name);
        }
    }
    std::vector<Known> now;
    now.reserve(devices.size());
    for (const engine::InputDevice& device : devices) {
        const bool seen = std::any_of(_known.begin(), _known.end(),
                                      [&](const Known& k) { return k.id == device.id; });
        if (!seen) {
            Apply(device, GetCalibration(device));
            if (announce) {
                Notice(kConnectedKey, device.name);
            }
        }
        now.push_back({device.id, device.name});
    }
    // Replaced only after both loops, since each compares against the previous list.
    _known = std::move(now);
}

// The key is the settings prefix, a dot and the GUID, or the device name when the GUID is empty.
// Devices with the same GUID therefore share one stored calibration.
std::string ControllerService::KeyOf(const engine::InputDevice& device) const {
    return fmt::format("{}.{}", _settings->PrefsKey,
                       device.guid.empty() ? device.name : device.guid);
}

// The fresh data with the default dead bands is both the result when nothing is stored and the
// fallback handed to the JSON load.
DeviceCalibrationData ControllerService::GetCalibration(const engine::InputDevice& device) {
    DeviceCalibrationData fresh;
    const std::array<float, 4> bands = DefaultDeadBands();
    for (const InputJoystickType channel : kFlightChannels) {
        fresh.Channel(channel).DeadBand = bands[ChannelIndex(channel)];
    }
    if (_preferences == nullptr) {
        return fresh;
    }
    const std::string key = KeyOf(device);
    // Only a calibration the player made is stored; looking one up stores nothing.
    return _preferences->HasKey(key) ? _preferences->LoadJson(key, fresh) : fresh;
}

void ControllerService::SaveCalibration(const engine::InputDevice& device,
                                        const DeviceCalibrationData& data) {
    if (_preferences != nullptr) {
        _preferences->SaveJson(KeyOf(device), data);
    }
    // Applies the data to every plugged device with the same key, not just the one passed in. This
    // also happens without preferences, so the change then lasts for the session only.
    for (const engine::InputDevice& plugged : engine::InputDevices::All()) {
        if (KeyOf(plugged) == KeyOf(device)) {
            Apply(plugged, data);
        }
    }
    Debug(fmt::format("Calibration of '{}' saved", device.name), _settings->Debug);
}

// Overwrites the stored calibration with fresh values instead of removing its key. Going through
// the save also updates the plugged devices immediately.
void ControllerService::ResetCalibration(const engine::InputDevice& device) {
    DeviceCalibrationData fresh;
    const std::array<float, 4> bands = DefaultDeadBands();
    for (const InputJoystickType channel : kFlightChannels) {
        fresh.Channel(channel).DeadBand = bands[ChannelIndex(channel)];
    }
    SaveCalibration(device, fresh);
}

void ControllerService::Apply(const engine::InputDevice& device,
                              const DeviceCalibrationData& data) {
    // Uncalibrated, the device reads as it reports, through the bindings' own dead bands.
    const engine::DeviceCalibration calibration =
        data.Calibrated ? data.ToDevice(Slots(device.kind)) : engine::DeviceCalibration{};
    engine::InputDevices::Calibrate(device.id, calibration);
    // The call above addresses one plugged device by id, while this one is keyed by GUID, so a
    // device without a GUID is skipped.
    if (!device.guid.empty()) {
        engine::InputDevices::Remember(device.guid, calibration);
    }
}

ChannelSlots ControllerService::Slots(engine::InputDeviceKind kind) const {
    return _input != nullptr ? FlightChannelSlots(*_input, kind) : ChannelSlots{};
}

// The order is throttle, yaw, pitch, roll and must agree with ChannelIndex, which callers use to
// pick a band.
std::array<float, 4> ControllerService::DefaultDeadBands() const {
    return {_settings->ThrottleDeadBand, _settings->YawDeadBand, _settings->PitchDeadBand,
            _settings->RollDeadBand};
}

void ControllerService::SaveBindings(const ControlBindings& bindings) {
    // The copy comes first because ApplyBindings reads the member, not the argument.
    _bindings = bindings;
    if (_preferences != nullptr) {
        _preferences->SaveJson(kBindingsKey, bindings);
    }
    ApplyBindings();
}

void ControllerService::ApplyBindings() const {
    if (_input == nullptr) {
        return;
    }
    // Pairs an action with the slots for its two directions. The reference points into the input
    // asset, and the positive key is passed to SetKeys first.
    struct Axis {
        const engine::InputActionRef& action;
        BindingSlot positive;
        BindingSlot negative;
    };
    const Axis axes[] = {
        {_input->InputThrottle, BindingSlot::ThrottleUp, BindingSlot::ThrottleDown},
        {_input->InputYaw, BindingSlot::YawRight, BindingSlot::YawLeft},
        {_input->InputPitch, BindingSlot::PitchUp, BindingSlot::PitchDown},
        {_input->InputRoll, BindingSlot::RollRight, BindingSlot::RollLeft},
    };
    for (const Axis& axis : axes) {
        // An action that does not resolve is skipped, and the remaining axes still get their keys.
        if (engine::InputAction* action = axis.action.Get()) {
            action->SetKeys(_bindings.KeyOf(axis.positive), _bindings.KeyOf(axis.negative));
        }
    }
}

void ControllerService::Notice(std::string_view key, const std::string& name) {
    if (_ui != nullptr) {
        // The span below points at this local, so it has to be a named variable that outlives the
        // call.
        const norix::FormatArg arg(name);
        _ui->ShowToast(key, std::span<const norix::FormatArg>(&arg, 1));
    }
}

}  // namespace game
