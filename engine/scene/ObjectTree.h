#pragma once
// Builds scene objects from their JSON description (prefab files, scene files) and clones
// existing trees (Instantiate). Both build the whole tree first, resolve the references inside
// it, and only then let Awake and OnEnable run.

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace engine {

class Scene;
class World;

class ObjectTree {
public:
    // One object tree: {"name", "active", "tag", "layer", "transform", "components", "children"}.
    // Errors (unknown component types, bad references) are logged naming `source`; the rest of
    // the tree is still built. With `activate` false the tree stays unawakened (templates).
    static GameObject* Read(World& world, const nlohmann::json& description, Scene& scene,
                            std::string_view source, bool activate);
    // Several root trees of one scene; a reference path starts with the name of a root.
    static std::vector<GameObject*> ReadScene(World& world, const nlohmann::json& roots,
                                              Scene& scene, std::string_view source);
    // A copy of `original` and everything below it under `parent` (or at the root of the active
    // scene), with references inside the tree pointing at the copies.
    // With `placement`, the copy's root is put at that world position and rotation before any
    // of its Awake runs.
    struct Placement {
        glm::vec3 position;
        glm::quat rotation;
    };
    static GameObject& Clone(World& world, const GameObject& original, Transform* parent,
                             const Placement* placement = nullptr);
    // Writes an object tree in the form Read takes.
    static nlohmann::json Write(const GameObject& root);
};

}  // namespace engine
