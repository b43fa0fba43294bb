#pragma once
// The game clock. Scaled game time in seconds, advanced by the player loop; inside a fixed step
// it reads that step's time and length, as code that runs on physics steps expects.

#include <cstdint>

namespace engine {

namespace detail {
struct GameClock {
    double time = 0.0;
    double fixedTime = 0.0;
    double frameTime = 0.0;  // game time of the current frame, restored after fixed steps
    float deltaTime = 0.0f;
    float frameDeltaTime = 0.0f;
    float timeScale = 1.0f;
    double unscaledTime = 0.0;
    float unscaledDeltaTime = 0.0f;
    std::int64_t frameCount = 0;
    float nextFrameDelta = -1.0f;  // set: the next frame's length, whatever the loop measured
    bool inFixedStep = false;
};
}  // namespace detail

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    static double GameTime() { return _clock.time; }
    static float DeltaTime() { return _clock.deltaTime; }
    static float FixedDeltaTime() { return kFixedDeltaTime; }
    static double FixedTime() { return _clock.fixedTime; }
    static float TimeScale() { return _clock.timeScale; }
    static void SetTimeScale(float scale) { _clock.timeScale = scale < 0.0f ? 0.0f : scale; }
    static double UnscaledTime() { return _clock.unscaledTime; }
    static float UnscaledDeltaTime() { return _clock.unscaledDeltaTime; }
    static std::int64_t FrameCount() { return _clock.frameCount; }
    static bool InFixedStep() { return _clock.inFixedStep; }

private:
    friend class TimeControl;
    static inline detail::GameClock _clock{};
};

}  // namespace engine
