#pragma once
// The screen as the game sees it: size in pixels, the safe area for UI panels, and the sleep
// timeout and target frame rate the loop reads. Set by the window or the headless runner.

namespace engine {

// In pixels, measured from the screen corner that UI anchors start at.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct ScreenInfo {
    int width;
    int height;
    Rect safeArea;
};

// Main thread only.
class Screen {
public:
    Screen() = delete;

    static constexpr int kNeverSleep = -1;

    static int Width() { return _width; }
    static int Height() { return _height; }
    // The part not covered by notches or rounded corners; on a desktop the whole screen.
    static Rect SafeArea() { return _safeArea; }
    static ScreenInfo Info() { return {_width, _height, _safeArea}; }

    // Sizes below one pixel count as one, so nothing divides by zero. Resets the safe area to
    // the whole screen.
    static void SetSize(int width, int height);
    // For a platform that reports cut-outs; clipped to the screen.
    static void SetSafeArea(Rect area);

    // Seconds of no input before the screen may dim; kNeverSleep keeps it on.
    static int SleepTimeout() { return _sleepTimeout; }
    static void SetSleepTimeout(int seconds) { _sleepTimeout = seconds; }

    // Frames per second the loop paces itself to; zero or less leaves it unpaced.
    static int TargetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

private:
    static inline int _width = 1920;
    static inline int _height = 1080;
    static inline Rect _safeArea{0.0f, 0.0f, 1920.0f, 1080.0f};
    static inline int _sleepTimeout = kNeverSleep;
    static inline int _targetFrameRate = 60;
};

}  // namespace engine
