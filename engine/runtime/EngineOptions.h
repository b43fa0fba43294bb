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
    std::string scene = "Bootstrap";
    bool echoLog = true;  // console lines also to stderr
};

}  // namespace engine
