#pragma once
// The only writer of the game clock: the player loop advances it, and tests that drive routines
// without a loop use the same calls.

#include "engine/core/Time.h"

namespace engine {

class TimeControl {
public:
    static void Reset() { Time::_clock = detail::GameClock{}; }

    // Starts a frame that lasted `unscaledDelta` seconds of wall or fixed frame time.
    static void BeginFrame(float unscaledDelta) {
        auto& c = Time::_clock;
        if (c.nextFrameDelta >= 0.0f) {
            unscaledDelta = c.nextFrameDelta;
            c.nextFrameDelta = -1.0f;
        }
        c.unscaledDeltaTime = unscaledDelta;
        c.unscaledTime += unscaledDelta;
        c.frameDeltaTime = unscaledDelta * c.timeScale;
        c.frameTime += c.frameDeltaTime;
        c.time = c.frameTime;
        c.deltaTime = c.frameDeltaTime;
        ++c.frameCount;
    }

    // The next frame lasts `unscaledDelta` whatever the loop measures (a replay steps the frames
    // of its recording); called before that frame begins.
    static void SetNextFrameDelta(float unscaledDelta) {
        Time::_clock.nextFrameDelta = unscaledDelta < 0.0f ? 0.0f : unscaledDelta;
    }

    // True and enters the next fixed step while one is due before the frame's time.
    static bool EnterNextFixedStep() {
        auto& c = Time::_clock;
        // A small tolerance keeps 0.02 s steps from drifting a step late through rounding.
        if (c.timeScale <= 0.0f || c.fixedTime + Time::kFixedDeltaTime > c.frameTime + 1e-9) {
            return false;
        }
        c.fixedTime += Time::kFixedDeltaTime;
        c.time = c.fixedTime;
        c.deltaTime = Time::kFixedDeltaTime;
        c.inFixedStep = true;
        return true;
    }

    // The next fixed step falls a whole step after the current frame's time, whatever part of
    // a step the game time before left over: steps then fall on the same frames whenever this
    // is called (a recorded mission and its replay start their physics in step).
    static void AlignFixedSteps() {
        auto& c = Time::_clock;
        c.fixedTime = c.frameTime;
    }

    static void LeaveFixedSteps() {
        auto& c = Time::_clock;
        c.inFixedStep = false;
        c.time = c.frameTime;
        c.deltaTime = c.frameDeltaTime;
    }
};

}  // namespace engine
