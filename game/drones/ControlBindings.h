#pragma once
// The player's keys and buttons, kept in the preferences as one JSON record. A key or button can
// serve one slot only: binding one that another slot holds is refused and names that slot, so
// the player sees the clash instead of finding one key doing two things in flight.

#include <array>
#include <optional>

#include "engine/platform/Key.h"
#include "game/drones/BindingSlot.h"

namespace game {

struct ControlBindings {
    static constexpr int kNoButton = -1;

    // Keys per slot, in BindingSlot's order; the axes' defaults are those of the flight actions.
    std::array<engine::Key, kBindingSlots> Keys = {
        engine::Key::W,     engine::Key::S,    engine::Key::D,     engine::Key::A,
        engine::Key::Up,    engine::Key::Down, engine::Key::Right, engine::Key::Left,
        engine::Key::Space, engine::Key::X,    engine::Key::Escape};
    // Buttons of Launch, EndFlight and Pause: a controller's A, B and Start.
    std::array<int, kCommandSlots> Buttons = {0, 1, 6};

    engine::Key KeyOf(BindingSlot slot) const { return Keys[static_cast<std::size_t>(slot)]; }
    // kNoButton for the axes.
    int ButtonOf(BindingSlot slot) const;

    // The slot that holds it already (other than `slot`), or none.
    std::optional<BindingSlot> KeyHolder(engine::Key key, BindingSlot slot) const;
    std::optional<BindingSlot> ButtonHolder(int button, BindingSlot slot) const;

    // Binds unless another slot holds the key (or button); answers that slot, or none when done.
    // Key::None and negative buttons are refused as a clash with the slot itself; Escape, which
    // always goes back, is refused for any slot but Pause as a clash with Pause.
    std::optional<BindingSlot> BindKey(BindingSlot slot, engine::Key key);
    std::optional<BindingSlot> BindButton(BindingSlot slot, int button);

    template <class V>
    void Reflect(V& v) {
        for (int i = 0; i < kBindingSlots; ++i) {
            v(engine::EnumToString(static_cast<BindingSlot>(i)), Keys[static_cast<std::size_t>(i)]);
        }
        v("LaunchButton", Buttons[0]);
        v("EndFlightButton", Buttons[1]);
        v("PauseButton", Buttons[2]);
    }
    bool operator==(const ControlBindings&) const = default;
};

}  // namespace game
