#include "engine/runtime/Engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/AwaitedWork.h"
#include "engine/core/Console.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/TimeControl.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderInUse.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderModule.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/FrameStats.h"

#ifndef SORTIE_ASSETS_DIR
#define SORTIE_ASSETS_DIR "Assets"
#endif

namespace engine {

std::filesystem::path Engine::AssetsDirOf(const EngineOptions& options) {
    return options.assetsDir.empty() ? std::filesystem::path(SORTIE_ASSETS_DIR) : options.assetsDir;
}

Engine::Engine(EngineOptions options) : _options(std::move(options)) {
    // The layers above register theirs before they start an engine; a scene naming a type
    // nobody registered says so when it loads.
    RegisterEngineTypes();
    TimeControl::Reset();
    MainThread::BindToCurrentThread();
    Console::SetEchoToStderr(_options.echoLog);
    _dataFolder = ResolveDataFolder(_options.dataDir);
    // Before the log opens: a refused second run must not write into the first one's log.
    _lock = std::make_unique<DataFolderLock>(_dataFolder);
    if (_lock->GetState() == DataFolderLock::State::HeldElsewhere) {
        throw DataFolderInUse(_dataFolder);
    }
    Console::OpenLogFile(_dataFolder / "logs" / "sortie.log");
    _options.assetsDir = AssetsDirOf(_options);
    _prefs = std::make_unique<PrefsStore>(_dataFolder / "prefs.sqlite3");
    _world = std::make_unique<World>();
    _resources = std::make_unique<Resources>(*_world, _options.assetsDir / "Resources");
    _scenes = std::make_unique<SceneManager>(*_world, _options.assetsDir / "Scenes");
    _loop = std::make_unique<PlayerLoop>(*_world);
    _loop->SetBeforeFrame([this] { _scenes->ProcessPending(); });
    SetCurrent(this);
    try {
        for (const EngineModuleEntry& entry : EngineModules::All()) {
            _modules.push_back(entry.create(*this));
            _loop->AddSystem(*_modules.back());
        }
    } catch (...) {
        // A module that cannot start (no display) must not leave a dangling current engine.
        while (!_modules.empty()) {
            _loop->RemoveSystem(*_modules.back());
            _modules.pop_back();
        }
        SetCurrent(nullptr);
        throw;
    }
}

Engine::~Engine() {
    Shutdown();
    // Objects are gone; modules go in reverse order of creation.
    while (!_modules.empty()) {
        _loop->RemoveSystem(*_modules.back());
        _modules.pop_back();
    }
    // Their worker threads have ended; what they posted completes now, so every operation that
    // was still awaited finishes (its awaiters see their objects gone) instead of leaking.
    for (int round = 0; round < 64 && MainThread::Drain() > 0; ++round) {
    }
    _loop.reset();
    _scenes.reset();
    _resources.reset();
    _world.reset();
    _prefs.reset();
    Console::CloseLogFile();
    if (HasCurrent() && &IEngine::Current() == this) {
        SetCurrent(nullptr);
    }
}

Engine& Engine::Current() {
    // Engine is the only implementation of IEngine.
    return static_cast<Engine&>(IEngine::Current());
}

bool Engine::HasCurrent() {
    return IEngine::HasCurrent();
}

void Engine::Step() {
    Step(_options.frameTime);
}

void Engine::Step(float deltaTime) {
    if (_options.headless && !_options.paced) {
        AwaitLockstep();
    }
    _loop->RunFrame(deltaTime);
}

void Engine::AwaitLockstep() {
    // Lockstep: a frame begins only once every awaited hand-off has posted its completion, so
    // game time cannot run ahead of a worker on a loaded machine. Each operation is bounded by
    // its own timeout; this limit only guards against one that never ends.
    constexpr auto kStallLimit = std::chrono::seconds(60);
    if (AwaitedWork::Outstanding() == 0) {
        return;
    }
    if (!AwaitedWork::WaitUntilNone(kStallLimit)) {
        Console::Warning(
            "A headless frame went on after a minute's wait for work on another thread");
    }
}

int Engine::Run() {
    if (!_scenes->LoadFirstScene(_options.scene)) {
        Shutdown();
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    // Room for every frame of a limited run, else the last minute or so at high frame rates.
    constexpr std::int64_t kUnlimitedStatsFrames = 1 << 14;
    FrameStats stats(static_cast<std::size_t>(
        std::clamp<std::int64_t>(_options.frames.value_or(kUnlimitedStatsFrames), 1, 1 << 20)));
    auto last = Clock::now();
    while (!QuitRequested()) {
        if (_options.frames && Time::FrameCount() >= *_options.frames) {
            break;
        }
        if (_options.seconds && Time::GameTime() >= *_options.seconds) {
            break;
        }
        if (_options.headless) {
            if (_options.paced) {
                last += std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double>(_options.frameTime));
                std::this_thread::sleep_until(last);
            }
            const auto begin = Clock::now();
            Step(_options.frameTime);
            stats.Add(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
            continue;
        }
        // Wall clock, paced to the target frame rate; a long stall counts as a third of a second
        // so the game does not run a burst of catch-up steps.
        const int rate = Screen::TargetFrameRate();
        if (rate > 0) {
            std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / rate));
        }
        const auto now = Clock::now();
        const float delta = std::min(std::chrono::duration<float>(now - last).count(), 1.0f / 3.0f);
        last = now;
        Step(delta);
        // The frame's own work, without the wait for the frame rate.
        stats.Add(std::chrono::duration<double, std::milli>(Clock::now() - now).count());
    }
    int status = StartFailed() ? 1 : 0;
    if (_options.screenshot) {
        RenderModule* renderer = Module<RenderModule>();
        if (renderer == nullptr || !renderer->WriteScreenshot(*_options.screenshot)) {
            status = 1;
        }
    }
    if (_options.stats) {
        const FrameStats::Summary summary = stats.Summarise();
        const std::string line = fmt::format(
            "Frame time over {} frames: median {:.2f} ms, 95th percentile {:.2f} ms, max {:.2f} ms",
            summary.frames, summary.medianMs, summary.p95Ms, summary.maxMs);
        // On stdout only: the console echoes to stderr, and a terminal shows both.
        fmt::print("{}\n", line);
        std::fflush(stdout);
    }
    Shutdown();
    return status;
}

void Engine::SetPaused(bool paused) {
    if (_paused == paused) {
        return;
    }
    _paused = paused;
    _world->BroadcastPause(paused);
}

void Engine::Shutdown() {
    if (_shutDown) {
        return;
    }
    _shutDown = true;
    _world->Routines().StopAll();
    _world->DestroyAll();
    _prefs.reset();
}

}  // namespace engine
