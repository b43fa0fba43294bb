// sortie: the game's entry point. Reads the command line, starts the engine in the first scene
// and runs it until the player quits, a frame or time limit is reached, or a signal arrives.

#include <csignal>
#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

#include "app/PilotRun.h"
#include "engine/runtime/CommandLine.h"
#include "engine/runtime/Engine.h"

namespace {
extern "C" void OnQuitSignal(int) {
    engine::Engine::RequestQuit();
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    const engine::CommandLine line = engine::CommandLine::Parse(args);
    if (!line.error.empty()) {
        std::fprintf(stderr, "sortie: %s\n%s", line.error.c_str(),
                     engine::CommandLine::Usage().c_str());
        return 2;
    }
    if (line.help) {
        std::fputs(engine::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
    try {
        if (line.soak > 0) {
            return app::RunSoak(line);
        }
        if (!line.autoplay.empty()) {
            return app::RunAutoplay(line);
        }
        engine::Engine engine(line.options);
        return engine.Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sortie: %s\n", e.what());
        return 1;
    }
}
