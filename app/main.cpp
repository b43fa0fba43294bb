// sortie: the game's entry point. Reads the command line, starts the engine in the first scene
// and runs it until the player quits, a frame or time limit is reached, or a signal arrives.
// With --autoplay or --soak the game's own pilot plays (app/PilotRun). With --replay it flies a
// recorded sortie again: status 0 when it ends as recorded, 3 when it does not, 2 when the
// recording is refused. A data folder another running game holds refuses the run with status 4.
// SIGINT, SIGTERM, SIGHUP and SIGQUIT each end the run as a quit does: saved and shut down.

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "app/PilotRun.h"
#include "app/SecondInstance.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/WavWriter.h"
#include "engine/platform/AppInfo.h"
#include "engine/runtime/CommandLine.h"
#include "engine/runtime/Engine.h"
#include "game/core/GameTypes.h"
#include "game/replay/FlightFingerprint.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/SortieReplayService.h"

namespace {
extern "C" void OnQuitSignal(int) {
    engine::Engine::RequestQuit();
}

// Reads and arms the recording; false (after its reason on stderr) when it is refused.
bool ArmReplay(engine::EngineOptions& options) {
    game::ReplayLoad load = game::ReplayFile::Read(*options.replay, engine::ApplicationVersion());
    if (!load.record) {
        std::fprintf(stderr, "sortie: cannot replay '%s': %s\n", options.replay->c_str(),
                     load.error.c_str());
        return false;
    }
    const std::string flight = game::FlightFingerprint::Of(engine::Engine::AssetsDirOf(options));
    if (!load.record->flight.empty() && load.record->flight != flight) {
        std::fprintf(stderr,
                     "sortie: cannot replay '%s': it was flown with other flight data (drones, "
                     "warheads, flight models or set-up thresholds changed since: %s, now %s)\n",
                     options.replay->c_str(), load.record->flight.c_str(), flight.c_str());
        return false;
    }
    // Frame for frame as recorded, so every physics step falls in the same frame.
    if (options.headless && load.record->frameTime > 0.0f) {
        options.frameTime = load.record->frameTime;
    }
    if (!load.record->launchScene.empty()) {
        options.scene = load.record->launchScene;
    }
    game::SortieReplayService::Arm(std::move(*load.record), true);
    return true;
}

int ReplayStatus() {
    const auto outcome = game::SortieReplayService::TakeOutcome();
    if (!outcome) {
        std::fputs("Replay did not reach the end of the recording\n", stdout);
        return 3;
    }
    std::fprintf(stdout, "%s\n", outcome->summary.c_str());
    return outcome->matches ? 0 : 3;
}
}  // namespace

int main(int argc, char** argv) {
    // Every type the game's scenes, prefabs and settings name, before any engine starts.
    game::RegisterGameTypes();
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
    engine::EngineOptions options = line.options;
    if (options.replay && !ArmReplay(options)) {
        return 2;
    }
    if (options.audioOut) {
        // A file that cannot be written is a wrong argument, refused before anything starts.
        engine::WavWriter probe;
        std::string error;
        if (!probe.Open(*options.audioOut, engine::AudioRecorder::kChannels,
                        engine::AudioRecorder::kSampleRate, error)) {
            std::fprintf(stderr, "sortie: cannot record the sound: %s\n", error.c_str());
            return 2;
        }
    }
    // A closed terminal (SIGHUP) or Ctrl+\ (SIGQUIT) must not lose the progress either.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        std::signal(signal, OnQuitSignal);
    }
    try {
        if (line.soak > 0) {
            return app::RunSoak(line);
        }
        if (!line.autoplay.empty()) {
            return app::RunAutoplay(line);
        }
        int status = 0;
        {
            engine::Engine engine(options);
            status = engine.Run();
        }
        if (!options.replay || status != 0) {
            return status;
        }
        return ReplayStatus();
    } catch (const engine::DataFolderInUse& refusal) {
        return app::RefuseSecondInstance(refusal, options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sortie: %s\n", e.what());
        return 1;
    }
}
