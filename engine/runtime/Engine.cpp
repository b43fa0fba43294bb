#include "engine/runtime/Engine.h"

#include <fmt/format.h>

#include <chrono>
#include <thread>

#include "engine/core/Console.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/TimeControl.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Screen.h"

#ifndef SORTIE_ASSETS_DIR
#define SORTIE_ASSETS_DIR "Assets"
#endif

namespace engine {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineOptions options) : _options(std::move(options)) {
    TimeControl::Reset();
    MainThread::BindToCurrentThread();
    Console::SetEchoToStderr(_options.echoLog);
    _dataFolder = ResolveDataFolder(_options.dataDir);
    Console::OpenLogFile(_dataFolder / "logs" / "sortie.log");
    if (_options.assetsDir.empty()) {
        _options.assetsDir = SORTIE_ASSETS_DIR;
    }
    _prefs = std::make_unique<PrefsStore>(_dataFolder / "prefs.sqlite3");
    _world = std::make_unique<World>();
    _resources = std::make_unique<Resources>(*_world, _options.assetsDir / "Resources");
    _scenes = std::make_unique<SceneManager>(*_world, _options.assetsDir / "Scenes");
    _loop = std::make_unique<PlayerLoop>(*_world);
    _loop->SetBeforeFrame([this] { _scenes->ProcessPending(); });
    g_current = this;
    for (const EngineModuleEntry& entry : EngineModules::All()) {
        _modules.push_back(entry.create(*this));
        _loop->AddSystem(*_modules.back());
    }
}

Engine::~Engine() {
    Shutdown();
    // Objects are gone; modules go in reverse order of creation.
    while (!_modules.empty()) {
        _loop->RemoveSystem(*_modules.back());
        _modules.pop_back();
    }
    _loop.reset();
    _scenes.reset();
    _resources.reset();
    _world.reset();
    _prefs.reset();
    Console::CloseLogFile();
    if (g_current == this) {
        g_current = nullptr;
    }
}

Engine& Engine::Current() {
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

void Engine::Step() {
    Step(_options.frameTime);
}

void Engine::Step(float deltaTime) {
    _loop->RunFrame(deltaTime);
}

int Engine::Run() {
    if (!_scenes->LoadScene(_options.scene)) {
        Shutdown();
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!QuitRequested()) {
        if (_options.frames && Time::FrameCount() >= *_options.frames) {
            break;
        }
        if (_options.seconds && Time::GameTime() >= *_options.seconds) {
            break;
        }
        if (_options.headless) {
            Step(_options.frameTime);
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
    }
    Shutdown();
    return 0;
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
