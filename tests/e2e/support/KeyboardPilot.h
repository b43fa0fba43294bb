#pragma once
// A player flying a strike drone with the keyboard alone: W held for full power while the target
// is ahead, and the yaw keys (A/D) and pitch keys (Up/Down) tapped and held towards the aim
// point. A full key turns the drone several hundred degrees a second, so, as a player learns to,
// the pilot feels how far each key has eased in and lets go once that is as much turn as the
// nose needs: the longer the aim is off, the longer the key stays down. The keys go through
// SDL's queue as a keyboard sends them; the strike guidance only says how much to turn.

#include <SDL2/SDL.h>

#include <array>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "tests/e2e/support/SdlInput.h"
#include "tests/e2e/support/StrikeGuidance.h"

namespace game::e2e {

class KeyboardPilot {
public:
    // `pitchInverted` as the player's set-up has it; `frameTime` between two calls of Fly.
    KeyboardPilot(bool pitchInverted, float frameTime)
        : _guidance(pitchInverted, frameTime), _frameTime(frameTime) {}
    ~KeyboardPilot() { LetGo(); }
    KeyboardPilot(const KeyboardPilot&) = delete;
    KeyboardPilot& operator=(const KeyboardPilot&) = delete;

    void SetAimHeight(float metres) { _guidance.SetAimHeight(metres); }

    // Once a frame: presses and lets go of keys for the drone to close on `target`.
    void Fly(const engine::Transform& drone, glm::vec3 target) {
        const StickValues wanted = _guidance.Steer(drone, target);
        Hold(kThrottle, wanted.throttle >= 0.5f ? 1 : 0);
        Hold(kYaw, Direction(kYaw, wanted.yaw));
        Hold(kPitch, Direction(kPitch, wanted.pitch));
        for (std::size_t axis = 0; axis < _held.size(); ++axis) {
            const float target = static_cast<float>(_held[axis]);
            const float step = _frameTime / kKeyRampTime;
            _felt[axis] = std::abs(target - _felt[axis]) <= step
                              ? target
                              : _felt[axis] + std::copysign(step, target - _felt[axis]);
        }
    }

    // Every key up.
    void LetGo() {
        for (std::size_t axis = 0; axis < _held.size(); ++axis) {
            Hold(axis, 0);
        }
    }

    // Key presses sent so far, a measure of how busy the pilot's fingers were.
    int Presses() const { return _presses; }

private:
    static constexpr std::size_t kThrottle = 0;
    static constexpr std::size_t kYaw = 1;
    static constexpr std::size_t kPitch = 2;
    // The positive and the negative key of each axis, as the flight actions bind them.
    static constexpr std::array<std::array<SDL_Scancode, 2>, 3> kKeys{{
        {SDL_SCANCODE_W, SDL_SCANCODE_S},
        {SDL_SCANCODE_D, SDL_SCANCODE_A},
        {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN},
    }};
    // How long a key takes to ease in fully, as the flight actions ramp it.
    static constexpr float kKeyRampTime = 0.15f;
    // Less stick than this the pilot leaves alone.
    static constexpr float kIgnoreBelow = 0.02f;

    // The key to hold: the one towards the wanted stick while the key's felt deflection falls
    // short of it, none once it has eased in that far.
    int Direction(std::size_t axis, float wanted) const {
        if (std::abs(wanted) < kIgnoreBelow) {
            return 0;
        }
        const float felt = _felt[axis];
        if (wanted > 0.0f) {
            return felt < wanted ? 1 : 0;
        }
        return felt > wanted ? -1 : 0;
    }

    void Hold(std::size_t axis, int direction) {
        if (_held[axis] == direction) {
            return;
        }
        if (_held[axis] != 0) {
            SdlInput::Key(kKeys[axis][_held[axis] > 0 ? 0 : 1], false);
        }
        if (direction != 0) {
            SdlInput::Key(kKeys[axis][direction > 0 ? 0 : 1], true);
            ++_presses;
        }
        _held[axis] = direction;
    }

    StrikeGuidance _guidance;
    float _frameTime;
    std::array<int, 3> _held{};    // +1 positive key down, -1 negative, 0 none
    std::array<float, 3> _felt{};  // how far each axis's key has eased in, as the pilot feels it
    int _presses = 0;
};

}  // namespace game::e2e
