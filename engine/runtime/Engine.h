#pragma once
// The composition root of a run: console log, data folder, preferences store, world, resources,
// scenes and the player loop. Headless runs step a fixed frame time as fast as the machine
// allows, in lockstep with the work on other threads that the game awaits (unless paced to the
// wall clock); a windowed run steps by the wall clock.

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/IEngine.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/PrefsStore.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class Engine final : public IEngine {
public:
    // Throws DataFolderInUse when another running game holds the data folder.
    explicit Engine(EngineOptions options);
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The Assets folder a run with these options reads: --assets, else the build's own.
    static std::filesystem::path AssetsDirOf(const EngineOptions& options);
    static Engine& Current();
    static bool HasCurrent();

    // Loads the first scene and runs frames until a limit or a quit request; then shuts down.
    // Answers the process exit status.
    int Run();
    // One frame of the configured frame time (or `deltaTime`). Headless and not paced, it first
    // waits for every awaited hand-off to another thread to post its completion.
    void Step();
    void Step(float deltaTime);
    // Every live object gets OnDisable then OnDestroy; the preferences store closes.
    void Shutdown();

    void SetPaused(bool paused) override;

    const EngineOptions& Options() const override { return _options; }
    const std::filesystem::path& DataFolder() const override { return _dataFolder; }
    World& GetWorld() override { return *_world; }
    Resources& GetResources() override { return *_resources; }
    SceneManager& Scenes() override { return *_scenes; }
    PlayerLoop& Loop() { return *_loop; }
    PrefsStore& Prefs() { return *_prefs; }

private:
    std::span<const std::unique_ptr<EngineModule>> Modules() const override { return _modules; }
    void AwaitLockstep();

    EngineOptions _options;
    std::filesystem::path _dataFolder;
    // Declared first of the owned parts, so it is released last.
    std::unique_ptr<DataFolderLock> _lock;
    std::unique_ptr<PrefsStore> _prefs;
    std::unique_ptr<World> _world;
    std::unique_ptr<Resources> _resources;
    std::unique_ptr<SceneManager> _scenes;
    std::unique_ptr<PlayerLoop> _loop;
    std::vector<std::unique_ptr<EngineModule>> _modules;
    bool _shutDown = false;
    bool _paused = false;
};

}  // namespace engine
