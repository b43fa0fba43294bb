#pragma once
// How a run of the engine is set up: from the command line in the game, by hand in tests.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct EngineOptions {
    bool headless = true;
    std::optional<std::filesystem::path> dataDir;  // else the user's data folder
    std::filesystem::path assetsDir;               // empty: the build's Assets folder
    std::optional<std::int64_t> frames;            // stop after this many frames
    std::optional<double> seconds;                 // stop after this much game time
    float frameTime = 1.0f / 120.0f;               // headless frame length
    // Headless frames keep to the wall clock as in play, instead of stepping in lockstep with
    // the work on other threads that the game awaits.
    bool paced = false;
    // Where the run's random seeds start. A headless run in lockstep without it starts from 1,
    // so the same command line plays the same game; otherwise each seed is fresh entropy.
    std::optional<std::uint64_t> seed;
    std::string scene = "Bootstrap";
    bool echoLog = true;                          // console lines also to stderr
    bool mute = false;                            // open no sound device: every sound is silent
    std::optional<std::filesystem::path> replay;  // a recorded sortie to fly again
    // The mix rendered into this WAV file (48 kHz stereo, 16 bit) in step with the game clock.
    std::optional<std::filesystem::path> audioOut;

    // Windowed runs only. A headless run takes the size as its screen size.
    std::optional<int> width;  // window size in screen units; default 1280 x 720
    std::optional<int> height;
    bool fullscreen = false;
    std::optional<std::filesystem::path> screenshot;  // PNG of the last frame, written at exit
    bool stats = false;  // frame-time median and 95th percentile printed at exit
};

}  // namespace engine
