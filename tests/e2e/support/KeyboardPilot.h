#pragma once
// A player flying a strike drone with the keyboard alone: W held for full power while the target
// is ahead, the yaw keys (A/D) and the pitch keys (Up/Down) held while the aim point is off the
// nose by more than a few degrees and let go once it is back on it. The keys go through SDL's
// queue as a keyboard sends them; the strike guidance only says which way to turn.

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
    KeyboardPilot(bool pitchInverted, float frameTime) : _guidance(pitchInverted, frameTime) {}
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
    // A key goes down past this much stick the guidance asks for and up below the lower
    // figure, so a pilot does not drum on it while the nose hovers at the edge.
    static constexpr float kPressAbove = 0.12f;
    static constexpr float kLetGoBelow = 0.04f;

    int Direction(std::size_t axis, float wanted) const {
        const int held = _held[axis];
        if (held != 0 && wanted * static_cast<float>(held) > kLetGoBelow) {
            return held;
        }
        if (std::abs(wanted) > kPressAbove) {
            return wanted > 0.0f ? 1 : -1;
        }
        return 0;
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
    std::array<int, 3> _held{};  // +1 positive key down, -1 negative, 0 none
    int _presses = 0;
};

}  // namespace game::e2e
