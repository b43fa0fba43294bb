#pragma once
// The stick calibration over the menu: it follows the joystick, transmitter or gamepad moved last,
// feeds its raw axes to a CalibrationWizard every frame, shows each axis's live position and the
// channel found on it, and says what to do next. Save keeps the result for that device model;
// Reset puts the device back to reading as the flight actions' bindings have it.

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/IControllerService.h"
#include "game/drones/CalibrationWizard.h"
#include "game/ui/WindowBase.h"

namespace game {

class CalibrationWindow final : public WindowBase {
public:
    void Update() override;

    // Bound to the buttons.
    void Next();
    void Restart();
    void Reset();
    void Save();

    // The wizard of the device shown, or null when none is plugged in.
    const CalibrationWizard* Wizard() const { return _wizard ? &*_wizard : nullptr; }

    template <class V>
    void Reflect(V& v) {
        WindowBase::Reflect(v);
        v("_deviceName", _deviceName);
        v("_instruction", _instruction);
        v("_rows", _rows);
        v("_labels", _labels);
        v("_knobs", _knobs);
        v("_nextButton", _nextButton);
        v("_saveButton", _saveButton);
        v("_trackHalfWidth", _trackHalfWidth);
        v.Method("Next", &CalibrationWindow::Next);
        v.Method("Restart", &CalibrationWindow::Restart);
        v.Method("Reset", &CalibrationWindow::Reset);
        v.Method("Save", &CalibrationWindow::Save);
    }

protected:
    void Awake() override;

private:
    const engine::InputDevice* Device() const;
    void Follow(const engine::InputDevice* device);
    void Refresh();

    engine::Ref<engine::ui::Text> _deviceName;
    engine::Ref<engine::ui::Text> _instruction;
    std::vector<engine::Ref<engine::GameObject>> _rows;
    std::vector<engine::Ref<engine::ui::Text>> _labels;
    std::vector<engine::Ref<engine::ui::RectTransform>> _knobs;
    engine::Ref<engine::ui::Button> _nextButton;
    engine::Ref<engine::GameObject> _saveButton;
    float _trackHalfWidth = 240.0f;

    IControllerService* _controllers = nullptr;
    std::optional<CalibrationWizard> _wizard;
    int _deviceId = -2;  // none followed yet
    CalibrationStep _shownStep = CalibrationStep::Done;
    bool _shownCanAdvance = false;
};

}  // namespace game
