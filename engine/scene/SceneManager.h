#pragma once
// Loads scenes by name from Assets/Scenes/<Name>.json in single mode: everything not kept by
// DontDestroyOnLoad goes, the new scene's objects are created and awake, then the load is done.
// A load runs at the start of the next frame; callers poll the operation once per frame.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"

namespace engine {

class World;

class SceneLoadOperation {
public:
    SceneLoadOperation() = default;
    // False when the load was refused (unknown scene).
    bool IsValid() const { return _state != nullptr; }
    bool IsDone() const { return _state != nullptr && _state->done; }
    // Done without a new scene: its file could not be read; the scene before it stays.
    bool HasFailed() const { return _state != nullptr && _state->failed; }
    float Progress() const { return IsDone() ? 1.0f : 0.0f; }
    const std::string& SceneName() const;

private:
    friend class SceneManager;
    struct State {
        std::string name;
        bool done = false;
        bool failed = false;
    };
    explicit SceneLoadOperation(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

class SceneManager {
public:
    SceneManager(World& world, std::filesystem::path scenesFolder);
    ~SceneManager();

    static SceneManager& Current();
    static bool HasCurrent();

    SceneLoadOperation LoadSceneAsync(std::string_view name);
    // Loads at once; false for an unknown scene or one whose file cannot be read (the scene
    // before it then stays).
    bool LoadScene(std::string_view name);
    // The first scene of a run. A scene whose file names a "bootScene" needs what that scene
    // sets up, so the boot scene loads instead and `LaunchScene()` keeps the name asked for.
    bool LoadFirstScene(std::string_view name);
    // The first scene asked for when its boot scene loaded in its place; empty otherwise.
    const std::string& LaunchScene() const { return _launchScene; }
    // Runs the load asked for last, if any (the player loop calls this once per frame).
    void ProcessPending();

    const std::string& ActiveSceneName() const;
    bool SceneExists(std::string_view name) const;
    // Where the scene files are.
    const std::filesystem::path& Folder() const { return _folder; }
    // The build's scene list: the names of the files in the scenes folder, sorted.
    std::vector<std::string> BuildScenes() const;

    // Raised with the scene's name once its objects exist and are awake, before their Start.
    Event<const std::string&>& OnSceneLoaded() { return _onSceneLoaded; }

private:
    bool LoadNow(const std::string& name);
    // Replaces the active scene by the one `description` (an object) describes.
    void Build(const std::string& name, const nlohmann::json& description);

    World& _world;
    std::filesystem::path _folder;
    std::shared_ptr<SceneLoadOperation::State> _pending;
    std::string _launchScene;
    Event<const std::string&> _onSceneLoaded;
};

}  // namespace engine
