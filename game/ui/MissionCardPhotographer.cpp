/*
 * Builds a stripped copy of each scene in the live world, renders it to a texture and hands the
 * pixels to the cache. Photograph starts the routine TakeAll, which for each scene runs Stage,
 * waits two frames, reads the texture and calls Strike, so one scene's objects are cleared before
 * the next one's are built. Stage filters the scene's JSON through ShownPart before any object is
 * created. Stage and Strike share the list of staged objects and the camera, whose target texture
 * must be detached before the texture is freed.
 */
#include "game/ui/MissionCardPhotographer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <string_view>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/IEngine.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTextures.h"
#include "engine/scene/ObjectTree.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/enemies/EnemyStaticData.h"

namespace game {

namespace {

// What a battlefield is seen by: these, and any kind of renderer (props and vegetation drawn
// in batches are renderers too). Everything else (the mission's behaviours, spawn points,
// colliders, the navigation bake, particles that would be caught mid-puff) stays out.
constexpr std::array<std::string_view, 8> kShownTypes = {"Light",      "RenderSettings", "Terrain",
                                                         "MeshFilter", "LodGroup",       "Model",
                                                         "ModelNode",  "Vegetation"};

// The suffix test lets in "MeshRenderer" and other renderer types without listing them. A
// component with a missing or non-text "$type" is left out.
bool Shown(const nlohmann::json& component) {
    const auto type = component.find("$type");
    if (type == component.end() || !type->is_string()) {
        return false;
    }
    const std::string& name = type->get_ref<const std::string&>();
    if (name.ends_with("Renderer")) {
        return true;
    }
    return std::find(kShownTypes.begin(), kShownTypes.end(), name) != kShownTypes.end();
}

// What the recursion passes down unchanged. `roots` is the whole scene, since a spawn point may
// name waypoints in another branch. The references are valid only during the ShownPart call that
// builds this.
struct ShownContext {
    const nlohmann::json& roots;
    const MissionCardPhotographer::EnemyTemplates& templates;
    std::vector<nlohmann::json>* enemies;
};

// The object at a reference path ("Routes/TruckA/W0") of the scene, or null.
const nlohmann::json* Find(const nlohmann::json& roots, std::string_view path) {
    // Takes one path segment per round: "Routes" among the roots, "TruckA" among its children,
    // then "W0". Among siblings of the same name the first wins, and an empty path finds nothing.
    const nlohmann::json* level = &roots;
    const nlohmann::json* found = nullptr;
    while (!path.empty()) {
        // Without a further slash `find` gives npos, which is cut to the length, so the last
        // segment is the whole rest.
        const std::size_t slash = std::min(path.find('/'), path.size());
        const std::string_view name = path.substr(0, slash);
        found = nullptr;
        if (level != nullptr && level->is_array()) {
            for (const auto& object : *level) {
                if (object.is_object() && object.value("name", "") == name) {
                    found = &object;
                    break;
                }
            }
        }
        if (found == nullptr) {
            return nullptr;
        }
        const auto children = found->find("children");
        // An object without children leaves this null, so a path that goes on below it ends in
        // null in the next round.
        level = children != found->end() ? &*children : nullptr;
        // On the last segment there is no slash to skip: for "W0" slash + 1 is 3 but only 2
        // characters remain, and removing more than there are is undefined.
        path.remove_prefix(std::min(slash + 1, path.size()));
    }
    return found;
}

// The position relative to the parent, as the scene file has it; ShownObject adds up the parents.
// An absent position, or one without exactly three elements, counts as the origin.
glm::vec3 Position(const nlohmann::json& object) {
    const nlohmann::json position =
        object.value("transform", nlohmann::json::object()).value("position", nlohmann::json());
    if (!position.is_array() || position.size() != 3) {
        return glm::vec3(0.0f);
    }
    return {position[0].get<float>(), position[1].get<float>(), position[2].get<float>()};
}

nlohmann::json ShownObject(const nlohmann::json& object, glm::vec3 origin,
                           const ShownContext& context);

// The enemy a spawn point at `at` starts, turned towards its first waypoint. Scenes place
// their routes with positions only, so turned parents are not followed.
void AddEnemy(const nlohmann::json& spawn, glm::vec3 at, const ShownContext& context) {
    // Both are optional in ShownPart; without either one, spawn points add nothing.
    if (!context.templates || context.enemies == nullptr) {
        return;
    }
    const nlohmann::json description = context.templates(spawn.value("EnemyId", ""));
    if (!description.is_object()) {
        return;
    }
    // The template passes through the same filter as the scene, so its behaviours and colliders
    // stay out too. The zero origin has no effect on the enemy's own place, which is set below.
    nlohmann::json enemy = ShownObject(description, glm::vec3(0.0f), context);
    float yaw = 0.0f;
    const nlohmann::json waypoints = spawn.value("_waypoints", nlohmann::json::array());
    if (waypoints.is_array() && !waypoints.empty() && waypoints[0].is_string()) {
        if (const nlohmann::json* first = Find(context.roots, waypoints[0].get<std::string>())) {
            const glm::vec3 toward = Position(*first) - at;
            // Only the horizontal direction counts. A waypoint straight above, below or at the
            // spawn point gives no direction, and the yaw stays 0.
            if (toward.x != 0.0f || toward.z != 0.0f) {
                // With x first, the angle is measured from +z towards +x: a waypoint at +x gives
                // 90 degrees, one at -z gives 180.
                yaw = glm::degrees(std::atan2(toward.x, toward.z));
            }
        }
    }
    // Replaces the template root's whole transform, not just its position and rotation.
    enemy["transform"] = {{"position", {at.x, at.y, at.z}}, {"euler", {0.0f, yaw, 0.0f}}};
    context.enemies->push_back(std::move(enemy));
}

// Copies an object recursively, filtering "components" and "children" and taking every other key
// over as it is, so names and transforms survive for reference paths and the camera marker.
// `origin` is the sum of the parents' positions and does not alter the copy; it only tells
// AddEnemy where a spawn point stands. A parent at (10, 0, 0) with a child at (0, 0, 5) puts the
// child's spawn point at (10, 0, 5).
nlohmann::json ShownObject(const nlohmann::json& object, glm::vec3 origin,
                           const ShownContext& context) {
    nlohmann::json copy = nlohmann::json::object();
    const glm::vec3 here = origin + Position(object);
    for (const auto& [key, value] : object.items()) {
        if (key == "components") {
            nlohmann::json components = nlohmann::json::array();
            for (const auto& component : value) {
                if (component.is_object() && Shown(component)) {
                    components.push_back(component);
                } else if (component.is_object() &&
                           component.value("$type", "") == "EnemySpawnPoint") {
                    // The spawn point itself is not copied; its enemy goes to the separate list.
                    AddEnemy(component, here, context);
                }
            }
            copy["components"] = std::move(components);
        } else if (key == "children") {
            nlohmann::json children = nlohmann::json::array();
            for (const auto& child : value) {
                if (child.is_object()) {
                    children.push_back(ShownObject(child, here, context));
                }
            }
            copy["children"] = std::move(children);
        } else {
            copy[key] = value;
        }
    }
    return copy;
}

// Depth first, the object itself before its children, so the first match in tree order wins.
engine::Transform* FindNamed(engine::Transform& transform, std::string_view name) {
    if (transform.GetGameObject().GetName() == name) {
        return &transform;
    }
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        if (engine::Transform* found = FindNamed(*transform.GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

nlohmann::json MissionCardPhotographer::ShownPart(const nlohmann::json& objects,
                                                  const EnemyTemplates& templates,
                                                  std::vector<nlohmann::json>* enemies) {
    nlohmann::json shown = nlohmann::json::array();
    if (objects.is_array()) {
        const ShownContext context{objects, templates, enemies};
        for (const auto& object : objects) {
            if (object.is_object()) {
                shown.push_back(ShownObject(object, glm::vec3(0.0f), context));
            }
        }
    }
    return shown;
}

// The list and the cache move into members because the routine goes on using them over later
// frames, after this call has returned. It walks `_scenes` in place, so a second call has to wait
// until `done` has run.
void MissionCardPhotographer::Photograph(std::vector<std::string> scenes, MissionCardCache cache,
                                         std::function<void()> done) {
    _scenes = std::move(scenes);
    _cache = std::make_unique<MissionCardCache>(std::move(cache));
    _done = std::move(done);
    StartRoutine(TakeAll());
}

engine::Routine MissionCardPhotographer::TakeAll() {
    _texture = engine::RenderTextures::Create();
    if (_texture != nullptr) {
        _texture->Resize(kPictureWidth, kPictureHeight);
    }
    for (const std::string& scene : _scenes) {
        // Without a texture every scene is skipped, yet the routine still reaches `done`, so
        // whoever waits for it is not left hanging.
        if (_texture == nullptr || !Stage(scene)) {
            continue;
        }
        // The first frame uploads the ground and the textures and fits the shadows; the
        // second is the picture.
        co_await engine::NextFrame{};
        co_await engine::NextFrame{};
        // A failed read or write leaves no file under the key, so NeedsPicture keeps asking for
        // this scene. The scene is struck either way.
        if (_texture->ReadRgba(_pixels) &&
            _cache->Store(scene, _texture->Width(), _texture->Height(), _pixels)) {
            ++_taken;
            engine::Console::Info(fmt::format("Took the card picture of {}", scene));
        }
        Strike();
    }
    _texture.reset();
    // Moved to a local first because the callback may destroy this object, as the one from
    // MissionCardPictures does with its host. Nothing of the object is touched after the call. A
    // moved-from function has no specified state, hence the explicit null.
    if (auto done = std::move(_done)) {
        _done = nullptr;
        done();
    }
}

bool MissionCardPhotographer::Stage(const std::string& scene) {
    engine::IEngine& engine = engine::IEngine::Current();
    std::ifstream file(engine.Scenes().Folder() / fmt::format("{}.json", scene));
    // Parsing without exceptions: a missing or malformed file gives a discarded value, which is
    // not an object and takes the warning below.
    const nlohmann::json description = nlohmann::json::parse(file, nullptr, false);
    if (!description.is_object()) {
        engine::Console::Warning(
            fmt::format("No card picture of {}: its scene cannot be read", scene));
        return false;
    }
    engine::World& world = engine.GetWorld();
    engine::Resources& resources = engine.GetResources();
    // The catalogue itself, not the spawner service: the menu has no spawner.
    const auto templates = [&resources](std::string_view id) -> nlohmann::json {
        // The id comes from scene data and becomes part of a resource path, so it must first name
        // a known EnemyId.
        const EnemyStaticData* data =
            engine::EnumFromString<EnemyId>(id).has_value()
                ? resources.Load<EnemyStaticData>(fmt::format("Services/EnemyStaticData/{}", id))
                : nullptr;
        // A prefab path containing ".." is refused, as it could lead out of the resources folder.
        // The null returned here makes AddEnemy skip the spawn point.
        if (data == nullptr || data->Prefab.empty() ||
            data->Prefab.find("..") != std::string::npos) {
            return nullptr;
        }
        std::ifstream prefab(resources.Root() / fmt::format("{}.json", data->Prefab));
        return nlohmann::json::parse(prefab, nullptr, false);
    };
    std::vector<nlohmann::json> enemies;
    const nlohmann::json shown =
        ShownPart(description.value("objects", nlohmann::json::array()), templates, &enemies);
    const std::string source = fmt::format("card picture of {}", scene);
    auto roots = engine::ObjectTree::ReadScene(world, shown, world.ActiveScene(), source);
    for (const nlohmann::json& enemy : enemies) {
        if (engine::GameObject* root =
                engine::ObjectTree::Read(world, enemy, world.ActiveScene(), source, true)) {
            roots.push_back(root);
        }
    }
    engine::Transform* marker = nullptr;
    for (engine::GameObject* root : roots) {
        // Strike takes down exactly what is in this list, so whatever is created here must be
        // entered in it.
        _staged.emplace_back(root);
        // The scene's own roots come before the enemies, so a marker in the scene is preferred to
        // one of the same name in an enemy template.
        if (marker == nullptr) {
            marker = FindNamed(root->GetTransform(), kViewpointName);
        }
    }
    engine::GameObject& eye = engine::GameObject::Create("Card Camera");
    _staged.emplace_back(&eye);
    _camera = &eye.AddComponent<engine::Camera>();
    _camera->offscreen = true;
    _camera->clearFlags = engine::CameraClearFlags::Sky;
    _camera->fieldOfView = 45.0f;
    _camera->nearClipPlane = 0.5f;
    _camera->farClipPlane = 3000.0f;
    // A plain pointer to a texture this object owns; Strike clears it before the texture goes.
    _camera->targetTexture = _texture.get();
    if (marker != nullptr) {
        eye.GetTransform().SetPositionAndRotation(marker->GetPosition(), marker->GetRotation());
    } else {
        // Over the centre, where the scout drone circles, from the south and above.
        const glm::vec3 position(0.0f, 110.0f, -170.0f);
        // Minus the position is the direction to the origin: about 203 units away, looking down at
        // roughly 33 degrees.
        eye.GetTransform().SetPositionAndRotation(
            position, glm::quatLookAtLH(glm::normalize(-position), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    return true;
}

void MissionCardPhotographer::Strike() {
    // The check makes a second Strike harmless, as when OnDestroy follows the last scene.
    if (_camera != nullptr) {
        _camera->targetTexture = nullptr;
        _camera = nullptr;
    }
    engine::World& world = engine::IEngine::Current().GetWorld();
    for (const auto& staged : _staged) {
        if (engine::GameObject* object = staged.Get()) {
            // Off at once, so not even the next frame shows it or lights by its sun.
            object->SetActive(false);
            world.Destroy(*object);
        }
    }
    _staged.clear();
}

void MissionCardPhotographer::OnDestroy() {
    // Needed when the object goes while a scene is still staged. Strike comes first, so the camera
    // has let go of the texture before it is freed.
    Strike();
    _texture.reset();
}

}  // namespace game
