#pragma once
// Interval timer on the game clock, polled from a frame or physics step. When it is due, the
// action runs and re-arms it through the callback it is given, with the interval until its next
// run. The next run counts from the moment it actually fired, so a late timer never catches up
// with several runs in one call.
//
//   _batteryTimer.Update([this](auto rearm) { DrainBattery(); rearm(1.0f); });

#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/core/Time.h"

namespace norix {

class FixedTimer {
public:
    // Handed to the action; adds the interval to the timer's next firing time. Valid while the
    // timer lives.
    class Callback {
    public:
        void operator()(float interval) const { _owner->_timer += interval; }

    private:
        friend class FixedTimer;
        explicit Callback(FixedTimer& owner) : _owner(&owner) {}
        FixedTimer* _owner;
    };

    // With 0 the timer fires at the first Update.
    explicit FixedTimer(float timer = 0.0f) : _timer(timer) {}

    // Compares one float; runs `action` only when due. Never allocates.
    template <class TAction>
    void Update(TAction&& action) {
        if (!Fire()) {
            return;
        }
        if constexpr (std::is_constructible_v<bool, TAction&>) {
            if (!static_cast<bool>(action)) {
                return;  // an empty std::function or a null function pointer
            }
        }
        std::invoke(action, Callback(*this));
    }
    // Due with no action: the timer only moves to now.
    void Update() { Fire(); }
    void Update(std::nullptr_t) { Fire(); }

private:
    bool Fire() {
        const auto now = static_cast<float>(engine::Time::GameTime());
        if (!(_timer < now)) {
            return false;
        }
        _timer = now;
        return true;
    }

    float _timer;
};

}  // namespace norix
