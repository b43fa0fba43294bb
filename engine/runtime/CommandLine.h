#pragma once
// The game's command line: sortie [--headless] [--data-dir DIR] [--frames N | --seconds S]
// [--dt S] [--scene NAME] [--assets DIR] [--width W] [--height H] [--fullscreen]
// [--screenshot FILE] [--stats] [--mute] [--audio-out FILE] [--autoplay win|lose
// [--difficulty D]] [--soak N] [--replay FILE] [--help].

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/EngineOptions.h"

namespace engine {

struct CommandLine {
    EngineOptions options;
    bool help = false;
    // The game's own pilot plays a mission ("win" or "lose") in the --scene named (else the
    // first battlefield) on the difficulty named; the first scene is then Bootstrap.
    std::string autoplay;
    std::string difficulty;
    std::string missionScene;
    // Missions played in a row by the pilot, cycling battlefields, difficulties and outcomes.
    std::int64_t soak = 0;
    std::string error;  // set when the arguments are wrong (exit status 2)

    static CommandLine Parse(std::span<const std::string_view> args);
    static std::string Usage();
};

}  // namespace engine
