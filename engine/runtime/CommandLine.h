#pragma once
// The game's command line: sortie [--headless] [--data-dir DIR] [--frames N | --seconds S]
// [--dt S] [--scene NAME] [--assets DIR] [--width W] [--height H] [--fullscreen]
// [--screenshot FILE] [--stats] [--mute] [--replay FILE] [--help].

#include <span>
#include <string>
#include <string_view>

#include "engine/runtime/EngineOptions.h"

namespace engine {

struct CommandLine {
    EngineOptions options;
    bool help = false;
    std::string error;  // set when the arguments are wrong (exit status 2)

    static CommandLine Parse(std::span<const std::string_view> args);
    static std::string Usage();
};

}  // namespace engine
