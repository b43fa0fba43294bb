/*
 * Replaces the world's active scene with one described by a JSON file. LoadScene does so at once,
 * while LoadSceneAsync only records a request that ProcessPending carries out later; the request's
 * state is shared with the caller's operation, which is how the result gets back. Both end in
 * LoadNow, which reads and checks the file before Build destroys anything, so a failed read leaves
 * the running scene untouched. LoadFirstScene may put a boot scene in front of the one asked for.
 */
#include "engine/scene/SceneManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "engine/scene/ObjectTree.h"

namespace engine {

namespace {
SceneManager* g_current = nullptr;
// SceneName() returns a reference, so an operation without state needs a string that outlives the
// call.
const std::string kNoName;

// The scene file's contents; discarded after an error line when it cannot be read or parsed.
nlohmann::json ReadDescription(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Console::Error(fmt::format("Scene file '{}' cannot be read", file.string()));
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json description;
    std::string why;
    if (!detail::ParseJson(text.str(), description, &why)) {
        Console::Error(fmt::format("Scene file '{}' is malformed: {}", file.string(), why));
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    // Valid JSON such as a bare list is refused too, so Build is only ever given an object.
    if (!description.is_object()) {
        Console::Error(fmt::format("Scene file '{}' holds no scene object", file.string()));
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    return description;
}

}  // namespace

const std::string& SceneLoadOperation::SceneName() const {
    return _state != nullptr ? _state->name : kNoName;
}

SceneManager::SceneManager(World& world, std::filesystem::path scenesFolder)
    : _world(world), _folder(std::move(scenesFolder)) {
    g_current = this;
}

SceneManager::~SceneManager() {
    // Leaves the pointer alone when a later manager has taken it over.
    if (g_current == this) {
        g_current = nullptr;
    }
}

SceneManager& SceneManager::Current() {
    // Needs a living manager; HasCurrent() tells whether there is one.
    return *g_current;
}

bool SceneManager::HasCurrent() {
    return g_current != nullptr;
}

// The folder is read afresh on each call and its subfolders are not entered. A folder that cannot
// be opened gives an empty list, so every scene name is then unknown.
std::vector<std::string> SceneManager::BuildScenes() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(_folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".json") {
            names.push_back(it->path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool SceneManager::SceneExists(std::string_view name) const {
    const auto names = BuildScenes();
    // Listed names are bare file stems, so a name with a folder part, such as "../Other", never
    // matches and is not turned into a file path.
    return std::find(names.begin(), names.end(), name) != names.end();
}

SceneLoadOperation SceneManager::LoadSceneAsync(std::string_view name) {
    if (!SceneExists(name)) {
        Console::Error(fmt::format(
            "Scene '{}' couldn't be loaded because it is not in the build's scene list", name));
        return SceneLoadOperation();
    }
    // A newer request replaces one that has not started; the older operation never completes.
    _pending = std::make_shared<SceneLoadOperation::State>();
    _pending->name = std::string(name);
    return SceneLoadOperation(_pending);
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!SceneExists(name)) {
        Console::Error(fmt::format(
            "Scene '{}' couldn't be loaded because it is not in the build's scene list", name));
        return false;
    }
    // The copy keeps the name usable when the caller passed the text of ActiveSceneName(), whose
    // scene Build replaces.
    return LoadNow(std::string(name));
}

void SceneManager::ProcessPending() {
    if (_pending == nullptr) {
        return;
    }
    // Taken out before the load runs: a LoadSceneAsync made by a scene-loaded handler then sets a
    // fresh request, which waits for the next call.
    auto state = std::move(_pending);
    _pending.reset();
    state->failed = !LoadNow(state->name);
    // Set last, so handlers that run during the load still see the operation as not done.
    state->done = true;
}

bool SceneManager::LoadFirstScene(std::string_view name) {
    if (!SceneExists(name)) {
        return LoadScene(name);  // reports it
    }
    // Read once: a damaged first scene says so in one line.
    nlohmann::json description = ReadDescription(_folder / (std::string(name) + ".json"));
    if (description.is_discarded()) {
        return false;
    }
    const auto named = description.find("bootScene");
    const std::string boot =
        named != description.end() && named->is_string() ? named->get<std::string>() : "";
    if (named != description.end() && !named->is_string()) {
        Console::Error(
            fmt::format("Scene file '{}': field 'bootScene' is not a scene name; the "
                        "scene starts by itself",
                        (_folder / (std::string(name) + ".json")).string()));
    }
    // A scene that names itself as its boot scene counts as having none, and is built from the
    // description already read.
    if (boot.empty() || boot == name) {
        Build(std::string(name), description);
        return true;
    }
    if (!SceneExists(boot)) {
        Console::Error(
            fmt::format("Scene '{}' needs its boot scene '{}', which is not in the "
                        "build's scene list",
                        name, boot));
        return false;
    }
    // Recorded before the boot scene loads, so its scene-loaded handlers can already ask
    // LaunchScene(). With "Level" naming "Boot", "Boot" is loaded and "Level" is kept here.
    _launchScene = std::string(name);
    return LoadNow(boot);
}

bool SceneManager::LoadNow(const std::string& name) {
    const nlohmann::json description = ReadDescription(_folder / (name + ".json"));
    if (description.is_discarded()) {
        return false;  // the player keeps what is on screen rather than an empty world
    }
    Build(name, description);
    return true;
}

void SceneManager::Build(const std::string& name, const nlohmann::json& description) {
    const std::string file = (_folder / (name + ".json")).string();
    // The old objects go while their scene is still the active one; only then is that scene
    // replaced, and the new objects are read into the replacement.
    _world.DestroySceneObjects(_world.ActiveScene());
    Scene& scene = _world.ReplaceActiveScene(name);
    const auto objects = description.find("objects");
    // A missing "objects" field gives an empty scene without a message; one of the wrong type also
    // gives an empty scene, after an error line.
    if (objects != description.end() && !objects->is_array()) {
        Console::Error(fmt::format(
            "Scene file '{}': field 'objects' is not a list; the scene is empty", file));
    } else if (objects != description.end()) {
        ObjectTree::ReadScene(_world, *objects, scene, file);
    }
    // Raised for empty scenes as well, and from inside Build, so handlers finish before the load
    // call returns.
    _onSceneLoaded.Raise(scene.GetName());
}

const std::string& SceneManager::ActiveSceneName() const {
    // The reference comes from the active scene; copy the name to keep it past a load.
    return _world.ActiveScene().GetName();
}

}  // namespace engine
