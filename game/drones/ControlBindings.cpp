/*
 * Binding first rejects unusable input, then looks for another slot holding the same key or
 * button, and writes only when there is none. A refusal therefore leaves the bindings as they
 * were.
 */
#include "game/drones/ControlBindings.h"

namespace game {

namespace {
// Maps Launch, EndFlight and Pause to 0, 1 and 2. Callers check IsCommand first, since an axis
// slot would wrap round to a huge index.
std::size_t CommandIndex(BindingSlot slot) {
    return static_cast<std::size_t>(slot) - static_cast<std::size_t>(BindingSlot::Launch);
}
}  // namespace

int ControlBindings::ButtonOf(BindingSlot slot) const {
    return IsCommand(slot) ? Buttons[CommandIndex(slot)] : kNoButton;
}

std::optional<BindingSlot> ControlBindings::KeyHolder(engine::Key key, BindingSlot slot) const {
    for (int i = 0; i < kBindingSlots; ++i) {
        const auto other = static_cast<BindingSlot>(i);
        // Skipping the slot itself lets a player bind the key it already has without a clash.
        if (other != slot && Keys[static_cast<std::size_t>(i)] == key) {
            return other;
        }
    }
    return std::nullopt;
}

std::optional<BindingSlot> ControlBindings::ButtonHolder(int button, BindingSlot slot) const {
    for (int i = 0; i < kCommandSlots; ++i) {
        const auto other = static_cast<BindingSlot>(static_cast<int>(BindingSlot::Launch) + i);
        if (other != slot && Buttons[static_cast<std::size_t>(i)] == button) {
            return other;
        }
    }
    return std::nullopt;
}

std::optional<BindingSlot> ControlBindings::BindKey(BindingSlot slot, engine::Key key) {
    if (key == engine::Key::None || key >= engine::Key::Count) {
        return slot;
    }
    // Tested before the holder search, so Escape stays reserved even when Pause has been moved to
    // another key.
    if (key == engine::Key::Escape && slot != BindingSlot::Pause) {
        return BindingSlot::Pause;  // Escape always goes back, whatever pause is bound to
    }
    if (const auto holder = KeyHolder(key, slot)) {
        return holder;
    }
    Keys[static_cast<std::size_t>(slot)] = key;
    return std::nullopt;
}

std::optional<BindingSlot> ControlBindings::BindButton(BindingSlot slot, int button) {
    if (!IsCommand(slot) || button < 0) {
        return slot;
    }
    if (const auto holder = ButtonHolder(button, slot)) {
        return holder;
    }
    Buttons[CommandIndex(slot)] = button;
    return std::nullopt;
}

}  // namespace game
