/*
 * Drives a calibration wizard from the device in use and draws its state. Update compares the
 * driving device's id with the one followed; a change goes through Follow, which starts a new
 * wizard or drops the old one. Raw axes are then sampled each frame and the knobs moved, while
 * texts, rows and buttons are redrawn by Refresh only when needed. The button handlers act on the
 * same wizard, and Save hands its result to the controller service.
 */
#include "game/ui/CalibrationWindow.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/platform/InputDevices.h"
#include "framework/services/LocalizationExtensions.h"

namespace game {

namespace {
template <class... TArgs>
std::string ToLocalization(std::string_view key, const TArgs&... args) {
    return norix::LocalizationExtensions::ToLocalization(key, args...);
}
}  // namespace

void CalibrationWindow::Awake() {
    WindowBase::Awake();
    _controllers = GetService<IControllerService>();
}

const engine::InputDevice* CalibrationWindow::Device() const {
    return engine::InputDevices::Driving();
}

void CalibrationWindow::Update() {
    const engine::InputDevice* device = Device();
    // No device counts as -1, while _deviceId starts at -2, so the first Update always calls
    // Follow and the texts get filled even with nothing plugged in.
    if ((device != nullptr ? device->id : -1) != _deviceId) {
        Follow(device);
    }
    if (!_wizard || device == nullptr) {
        return;
    }
    _wizard->Sample(device->raw);
    for (std::size_t i = 0; i < _knobs.size(); ++i) {
        if (engine::ui::RectTransform* knob = _knobs[i].Get()) {
            // With the default half width of 240, a raw value of 0.5 puts the knob at 120 and -1
            // at -240.
            knob->SetAnchoredPosition({_wizard->Raw(static_cast<int>(i)) * _trackHalfWidth, 0.0f});
        }
    }
    // The knobs move every frame, but the translated texts are rebuilt only when the step or the
    // Next state changes.
    if (_wizard->Step() != _shownStep || _wizard->CanAdvance() != _shownCanAdvance) {
        Refresh();
    }
}

// Switching devices discards the progress made so far, since axes found on one device mean nothing
// on another.
void CalibrationWindow::Follow(const engine::InputDevice* device) {
    _deviceId = device != nullptr ? device->id : -1;
    if (device == nullptr) {
        _wizard.reset();
    } else {
        _wizard.emplace(device->axisCount, _controllers != nullptr
                                               ? _controllers->DefaultDeadBands()
                                               : std::array<float, 4>{});
    }
    if (engine::ui::Text* name = _deviceName.Get()) {
        name->SetText(device != nullptr ? device->name : std::string());
    }
    Refresh();
}

void CalibrationWindow::Refresh() {
    const CalibrationWizard* wizard = Wizard();
    _shownStep = wizard != nullptr ? wizard->Step() : CalibrationStep::Done;
    _shownCanAdvance = wizard != nullptr && wizard->CanAdvance();
    if (engine::ui::Text* text = _instruction.Get()) {
        text->SetText(wizard != nullptr ? ToLocalization(fmt::format(
                                              "Calibration{}", engine::EnumToString(_shownStep)))
                                        : ToLocalization("CalibrationNoDevice"));
    }
    const int axes = wizard != nullptr ? wizard->AxisCount() : 0;
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        if (engine::GameObject* row = _rows[i].Get()) {
            // A device with 4 axes shows rows 0 to 3 and hides the rest; without a wizard all rows
            // are hidden.
            row->SetActive(static_cast<int>(i) < axes);
        }
    }
    for (std::size_t i = 0; i < _labels.size() && wizard != nullptr; ++i) {
        engine::ui::Text* label = _labels[i].Get();
        if (label == nullptr) {
            continue;
        }
        // Axes are numbered from 1 on screen, so index 0 reads as axis 1; a channel found on it is
        // appended after a colon.
        std::string line = ToLocalization("CalibrationAxis", static_cast<int>(i) + 1);
        for (const InputJoystickType channel : kFlightChannels) {
            if (wizard->AxisOf(channel) == static_cast<int>(i)) {
                line = fmt::format(
                    "{}: {}", line,
                    ToLocalization(fmt::format("Calibration{}", engine::EnumToString(channel))));
            }
        }
        label->SetText(std::move(line));
    }
    const bool done = wizard != nullptr && wizard->IsDone();
    if (engine::ui::Button* next = _nextButton.Get()) {
        // Next and Save swap places: Save appears only once the wizard is done.
        next->GetGameObject().SetActive(!done);
        next->SetInteractable(_shownCanAdvance);
    }
    if (engine::GameObject* save = _saveButton.Get()) {
        save->SetActive(done);
    }
}

void CalibrationWindow::Next() {
    if (_wizard && _wizard->Next()) {
        Refresh();
    }
}

void CalibrationWindow::Restart() {
    if (_wizard) {
        _wizard->Restart();
        Refresh();
    }
}

void CalibrationWindow::Reset() {
    // Looked up by the followed id, not as the driving device, so a stick moved since the last
    // Update is not reset by mistake.
    const engine::InputDevice* device = engine::InputDevices::Find(_deviceId);
    if (device != nullptr && _controllers != nullptr) {
        _controllers->ResetCalibration(*device);
    }
    Restart();
}

void CalibrationWindow::Save() {
    const engine::InputDevice* device = engine::InputDevices::Find(_deviceId);
    // The device may have been unplugged since the last frame, and an unfinished wizard has no
    // result to keep.
    if (!_wizard || !_wizard->IsDone() || device == nullptr || _controllers == nullptr) {
        return;
    }
    _controllers->SaveCalibration(*device, _wizard->Result());
    Close();
}

}  // namespace game
