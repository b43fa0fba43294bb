/*
 * Lets the player rebind keys and controller buttons. A label's button starts a capture for one
 * slot, and Update then waits for the first new press of the wanted kind, tries it on a copy of
 * the bindings and saves the copy only if nothing clashes. Bind ends the capture either way,
 * redraws the labels and tells the outcome in the hint line. _capturing is empty while no capture
 * runs.
 */
#include "game/ui/ControlsWindow.h"

#include <fmt/format.h>

#include "engine/platform/InputDevices.h"
#include "engine/platform/Keyboard.h"
#include "framework/services/LocalizationExtensions.h"

namespace game {

namespace {

template <class... TArgs>
std::string Tr(std::string_view key, const TArgs&... args) {
    return norix::LocalizationExtensions::ToLocalization(key, args...);
}

// Letters as they are printed on the key, the others by their translated names.
std::string KeyName(engine::Key key) {
    // A one-character name is shown as it is; a longer one becomes a translation key with "Key" in
    // front, and a value without a name falls back to "KeyNone".
    const std::string_view name = engine::EnumToString(key);
    if (name.size() == 1) {
        return std::string(name);
    }
    return Tr(fmt::format("Key{}", name.empty() ? "None" : name));
}

std::string ButtonName(int button) {
    // Buttons count from 0 in the bindings and from 1 on screen, so 0 reads as 1; a negative
    // number means unbound.
    return button >= 0 ? Tr("ControlsButton", button + 1) : Tr("KeyNone");
}

std::string SlotName(BindingSlot slot) {
    return Tr(fmt::format("Control{}", engine::EnumToString(slot)));
}

std::bitset<engine::InputDevice::kMaxButtons> ButtonsDown() {
    const engine::InputDevice* device = engine::InputDevices::Driving();
    return device != nullptr ? device->buttons : std::bitset<engine::InputDevice::kMaxButtons>{};
}

}  // namespace

void ControlsWindow::Awake() {
    WindowBase::Awake();
    _controllers = GetService<IControllerService>();
}

void ControlsWindow::Start() {
    ShowBindings();
    ShowHint(Tr("ControlsHint"));
    _buttonsDown = ButtonsDown();
}

void ControlsWindow::Update() {
    const auto down = ButtonsDown();
    // Keeps only the buttons that went down since the last frame: with 0011 before and 0110 now,
    // the result is 0100.
    const auto pressed = down & ~_buttonsDown;
    // Stored even when no capture runs, so a button already held when one starts is not taken for
    // the answer.
    _buttonsDown = down;
    if (!_capturing || _controllers == nullptr) {
        return;
    }
    // A copy, so a clash leaves the saved bindings as they were.
    ControlBindings bindings = _controllers->Bindings();
    if (_capturingButton) {
        for (int b = 0; b < engine::InputDevice::kMaxButtons; ++b) {
            if (pressed.test(static_cast<std::size_t>(b))) {
                const auto clash = bindings.BindButton(*_capturing, b);
                if (!clash) {
                    _controllers->SaveBindings(bindings);
                }
                Bind(clash, ButtonName(b));
                return;
            }
        }
        // While a button is awaited, key presses are ignored.
        return;
    }
    for (int k = 1; k < static_cast<int>(engine::Key::Count); ++k) {
        const auto key = static_cast<engine::Key>(k);
        if (engine::Keyboard::WasPressed(key)) {
            const auto clash = bindings.BindKey(*_capturing, key);
            if (!clash) {
                _controllers->SaveBindings(bindings);
            }
            Bind(clash, KeyName(key));
            return;
        }
    }
}

void ControlsWindow::CaptureKey(std::string_view slot) {
    Capture(slot, false);
}

void ControlsWindow::CaptureButton(std::string_view slot) {
    Capture(slot, true);
}

void ControlsWindow::Capture(std::string_view slot, bool button) {
    const auto parsed = engine::EnumFromString<BindingSlot>(slot);
    // An unknown slot name is ignored, and only slots that IsCommand accepts can be given a
    // button; keys have no such limit.
    if (!parsed || (button && !IsCommand(*parsed))) {
        return;
    }
    // Replaces a capture still waiting, so the latest request wins.
    _capturing = parsed;
    _capturingButton = button;
    ShowHint(Tr(button ? "ControlsPressButton" : "ControlsPressKey", SlotName(*parsed)));
}

void ControlsWindow::Bind(std::optional<BindingSlot> clash, const std::string& what) {
    // Copied out before the reset, because the messages below still need the slot.
    const BindingSlot slot = *_capturing;
    _capturing.reset();
    ShowBindings();
    if (clash) {
        // A clash naming the captured slot itself is no conflict with another command, so the
        // general hint returns.
        ShowHint(*clash == slot ? Tr("ControlsHint")
                                : Tr("ControlsConflict", what, SlotName(*clash)));
    } else {
        ShowHint(Tr("ControlsBound", SlotName(slot), what));
    }
}

void ControlsWindow::Defaults() {
    // Drops a waiting capture, or the next press would change the restored defaults.
    _capturing.reset();
    if (_controllers != nullptr) {
        _controllers->SaveBindings(ControlBindings{});
    }
    ShowBindings();
    ShowHint(Tr("ControlsHint"));
}

void ControlsWindow::ShowBindings() {
    const ControlBindings bindings =
        _controllers != nullptr ? _controllers->Bindings() : ControlBindings{};
    // Labels are matched to bindings by index, and the shorter list sets the end.
    for (std::size_t i = 0; i < _keyLabels.size() && i < bindings.Keys.size(); ++i) {
        if (engine::ui::Text* label = _keyLabels[i].Get()) {
            label->SetText(KeyName(bindings.Keys[i]));
        }
    }
    for (std::size_t i = 0; i < _buttonLabels.size() && i < bindings.Buttons.size(); ++i) {
        if (engine::ui::Text* label = _buttonLabels[i].Get()) {
            label->SetText(ButtonName(bindings.Buttons[i]));
        }
    }
}

void ControlsWindow::ShowHint(const std::string& text) {
    if (engine::ui::Text* hint = _hint.Get()) {
        hint->SetText(text);
    }
}

}  // namespace game
