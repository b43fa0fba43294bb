/*
 * Turns JSON descriptions into object trees, copies live trees and writes trees back to JSON.
 * Reading and cloning both take two passes: Build or CloneInto first creates the objects and
 * components, and only then are references filled in, because a field may point at an object
 * created later. The functions in `detail` are how reference fields get back to the tree: each
 * casts the context's `user` pointer to ReadTree, WriteTree or CloneMap, so the public method must
 * set the matching struct before a codec runs. ActivateTree comes last, so Awake meets finished
 * references.
 */
#include "engine/scene/ObjectTree.h"

#include <fmt/format.h>

#include <unordered_map>

#include "engine/core/Console.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/scene/RefCodec.h"

namespace engine {

namespace {

// What reference fields see while a tree is read, written or cloned.
struct ReadTree {
    // Empty while Build runs and filled before RunDeferred; ResolveTreePath answers null for as
    // long as it is empty.
    std::vector<GameObject*> roots;
    bool scene = false;  // paths start with a root's name
    std::string_view source;
};

struct WriteTree {
    // Paths are written relative to this object, and a target outside its subtree gets no path.
    const GameObject* root;
};

struct CloneMap {
    // Template object, transform or component to its counterpart in the copy. An object that is
    // not a key lies outside the cloned tree.
    std::unordered_map<const Object*, Object*> copies;
};

// Takes [1, 2, 3] or {"x": 1, "z": 3}; in the object form a missing axis is 0, so the second gives
// (1, 0, 3). On false `out` is left untouched.
bool ReadVec3(const nlohmann::json& j, glm::vec3& out) {
    if (j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number()) {
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
        return true;
    }
    if (j.is_object()) {
        out = {j.value("x", 0.0f), j.value("y", 0.0f), j.value("z", 0.0f)};
        return true;
    }
    return false;
}

// A key that is absent or has the wrong shape leaves that part of the transform as the object was
// created.
void ReadTransform(const nlohmann::json& j, Transform& t) {
    if (!j.is_object()) {
        return;
    }
    glm::vec3 v;
    if (auto it = j.find("position"); it != j.end() && ReadVec3(*it, v)) {
        t.SetLocalPosition(v);
    }
    if (auto it = j.find("euler"); it != j.end() && ReadVec3(*it, v)) {
        t.SetLocalEulerAngles(v);
    }
    // Applied after "euler", so the quaternion wins when a file has both. The file order is x, y,
    // z, w while the glm constructor takes w first: [0, 0, 0, 1] becomes quat(1, 0, 0, 0), no
    // rotation. Normalising absorbs rounding in values typed or saved as text.
    if (auto it = j.find("rotation"); it != j.end() && it->is_array() && it->size() == 4) {
        const auto& r = *it;
        t.SetLocalRotation(glm::normalize(
            glm::quat(r[3].get<float>(), r[0].get<float>(), r[1].get<float>(), r[2].get<float>())));
    }
    if (auto it = j.find("scale"); it != j.end() && ReadVec3(*it, v)) {
        t.SetLocalScale(v);
    }
}

// Writes the rotation as a quaternion in x, y, z, w order, which the "rotation" branch of
// ReadTransform takes back; "euler" is an input form only.
nlohmann::json WriteTransform(const Transform& t) {
    const glm::vec3 p = t.GetLocalPosition();
    const glm::quat r = t.GetLocalRotation();
    const glm::vec3 s = t.GetLocalScale();
    return {{"position", {p.x, p.y, p.z}},
            {"rotation", {r.x, r.y, r.z, r.w}},
            {"scale", {s.x, s.y, s.z}}};
}

// Builds an object, then its components, then its children by recursion. Reference fields are not
// set here: their codec only queues a step in `context.deferred`, which the caller runs once the
// tree is complete.
GameObject* Build(World& world, const nlohmann::json& j, Scene& scene, Transform* parent,
                  JsonReadContext& context) {
    if (!j.is_object()) {
        Console::Error(fmt::format("{}: an object must be a JSON object", context.source));
        return nullptr;
    }
    GameObject& object =
        world.CreateObject(j.value("name", std::string("GameObject")), &scene, parent, false);
    if (auto it = j.find("tag"); it != j.end() && it->is_string()) {
        object.SetTag(it->get<std::string>());
    }
    if (auto it = j.find("layer"); it != j.end() && it->is_number_integer()) {
        object.SetLayer(it->get<int>());
    }
    // Only an explicit false changes anything; a missing or non-boolean "active" leaves the object
    // as created.
    if (auto it = j.find("active"); it != j.end() && it->is_boolean() && !it->get<bool>()) {
        object.SetActive(false);
    }
    if (auto it = j.find("transform"); it != j.end()) {
        ReadTransform(*it, object.GetTransform());
    }
    if (auto it = j.find("components"); it != j.end() && it->is_array()) {
        for (const auto& c : *it) {
            const std::string type = c.is_object() ? c.value("$type", std::string()) : "";
            const TypeInfo* info = TypeRegistry::Find(type);
            std::unique_ptr<Object> created = info != nullptr ? info->create() : nullptr;
            auto* component = dynamic_cast<Component*>(created.get());
            // Also catches a registered type that is not a Component. `created` still owns that
            // object here and frees it on `continue`, and the object's other components are still
            // built.
            if (component == nullptr) {
                Console::Error(fmt::format("{}: unknown component type '{}' on object '{}'",
                                           context.source, type, object.GetName()));
                continue;
            }
            // Ownership passes from the Object pointer to a Component pointer; without the release
            // both would delete the same component.
            created.release();
            Component& added = object.AddComponent(std::unique_ptr<Component>(component));
            // Read after AddComponent, since a queued reference step keeps the address of the
            // field and needs the component that stays on the object.
            info->read(added, c, context);
        }
    }
    if (auto it = j.find("children"); it != j.end() && it->is_array()) {
        for (const auto& child : *it) {
            // The result is not needed: a child that is not a JSON object has been logged by the
            // call, and its siblings go on.
            Build(world, child, scene, &object.GetTransform(), context);
        }
    }
    return &object;
}

// Must run while `context` and the tree behind `context.user` still exist, as the queued steps
// hold the context by reference.
void RunDeferred(JsonReadContext& context) {
    // A deferred step never adds more, but keep it robust to that.
    for (std::size_t i = 0; i < context.deferred.size(); ++i) {
        context.deferred[i]();
    }
    context.deferred.clear();
}

// First pass of Clone: creates the structure, records counterparts in `map` and lists in `pairs`
// the components whose fields are still to be copied. No component field is copied here.
void CloneInto(World& world, const GameObject& original, Transform* parent, CloneMap& map,
               std::vector<std::pair<const Component*, Component*>>& pairs, GameObject*& out) {
    GameObject& copy = world.CreateObject(original.GetName(), &world.ActiveScene(), parent, false);
    copy.SetTag(original.GetTag());
    copy.SetLayer(original.GetLayer());
    if (!original.ActiveSelf()) {
        copy.SetActive(false);
    }
    const Transform& from = original.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.GetLocalPosition());
    to.SetLocalRotation(from.GetLocalRotation());
    to.SetLocalScale(from.GetLocalScale());
    map.copies[&original] = &copy;
    // The transform gets its own entry, since a reference field may hold a Transform as well as a
    // GameObject.
    map.copies[&from] = &to;
    for (const auto& component : original.Components()) {
        // The copy already has a transform, set above, so a second one must not be added.
        if (component.get() == &from) {
            continue;
        }
        const TypeInfo* info = TypeRegistry::Of(*component);
        std::unique_ptr<Object> created = info != nullptr ? info->create() : nullptr;
        auto* typed = dynamic_cast<Component*>(created.get());
        if (typed == nullptr) {
            Console::Error(
                fmt::format("cannot copy a component of object '{}': its type is not "
                            "registered",
                            original.GetName()));
            continue;
        }
        created.release();
        Component& added = copy.AddComponent(std::unique_ptr<Component>(typed));
        map.copies[component.get()] = &added;
        // Copying waits until the map is complete: a component on the root may refer to a child
        // that is cloned only further down.
        pairs.emplace_back(component.get(), &added);
    }
    out = &copy;
    for (const Transform* child : from.Children()) {
        // Only the outermost call's result matters, as Clone needs just the root of the copy.
        GameObject* ignored = nullptr;
        CloneInto(world, child->GetGameObject(), &to, map, pairs, ignored);
    }
}

}  // namespace

namespace detail {

// Without `scene` the path is relative to the single root. With it the first part picks the root:
// "Player/Body" finds the root "Player" and looks up "Body" below it, while "Player" alone is the
// root itself. Where roots share a name, the first in file order is used. Null leaves the
// reference field empty.
GameObject* ResolveTreePath(JsonReadContext& context, std::string_view path) {
    const auto* tree = static_cast<const ReadTree*>(context.user);
    if (tree == nullptr || tree->roots.empty()) {
        return nullptr;
    }
    GameObject* found = nullptr;
    if (!tree->scene) {
        found = tree->roots.front()->Find(path);
    } else {
        const std::size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        for (GameObject* root : tree->roots) {
            if (root->GetName() == head) {
                found = slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
                break;
            }
        }
    }
    if (found == nullptr) {
        Console::Error(
            fmt::format("{}: reference to '{}' names no object of the tree", tree->source, path));
    }
    return found;
}

// Climbs from the target towards the top until it meets the written root; the root itself matches
// on the first step. On false `path` is unchanged and the codec writes null.
bool TreePathOf(JsonWriteContext& context, const GameObject& target, std::string& path) {
    const auto* tree = static_cast<const WriteTree*>(context.user);
    if (tree == nullptr) {
        return false;
    }
    for (const Transform* t = &target.GetTransform(); t != nullptr; t = t->GetParent()) {
        if (&t->GetGameObject() == tree->root) {
            path = target.PathFrom(*tree->root);
            return true;
        }
    }
    return false;
}

// Null tells the reference codec that the target is outside the cloned tree, and the copy then
// keeps pointing at the original target.
const Object* MapClone(CloneContext& context, const Object* original) {
    const auto* map = static_cast<const CloneMap*>(context.user);
    if (map == nullptr) {
        return nullptr;
    }
    auto it = map->copies.find(original);
    return it != map->copies.end() ? it->second : nullptr;
}

}  // namespace detail

GameObject* ObjectTree::Read(World& world, const nlohmann::json& description, Scene& scene,
                             std::string_view source, bool activate) {
    ReadTree tree{{}, false, source};
    JsonReadContext context;
    context.source = source;
    context.user = &tree;
    GameObject* root = Build(world, description, scene, nullptr, context);
    if (root == nullptr) {
        return nullptr;
    }
    // The root has to be listed before the deferred steps run, or their paths would resolve to
    // nothing.
    tree.roots.push_back(root);
    RunDeferred(context);
    if (activate) {
        world.ActivateTree(*root);
    }
    return root;
}

std::vector<GameObject*> ObjectTree::ReadScene(World& world, const nlohmann::json& roots,
                                               Scene& scene, std::string_view source) {
    ReadTree tree{{}, true, source};
    JsonReadContext context;
    context.source = source;
    context.user = &tree;
    if (roots.is_array()) {
        for (const auto& description : roots) {
            if (GameObject* root = Build(world, description, scene, nullptr, context)) {
                tree.roots.push_back(root);
            }
        }
    }
    // Runs after the last root is built, so a reference in the first root may name an object in
    // the last.
    RunDeferred(context);
    for (GameObject* root : tree.roots) {
        // Activation runs game code, which may have removed a root that comes later in the list.
        if (root->IsAlive()) {
            world.ActivateTree(*root);
        }
    }
    return tree.roots;
}

// Creates the whole copy, then copies fields, then places the root and activates it. The order
// matters: cloning fields needs the full map, and Awake needs both the fields and the final
// position.
GameObject& ObjectTree::Clone(World& world, const GameObject& original, Transform* parent,
                              const Placement* placement) {
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject* root = nullptr;
    CloneInto(world, original, parent, map, pairs, root);
    CloneContext context;
    context.user = &map;
    for (const auto& [from, to] : pairs) {
        // The type lookup needs no null check, as CloneInto lists only components whose type it
        // found.
        TypeRegistry::Of(*from)->clone(*from, *to, context);
    }
    // Overrides the local placement copied from the template with world values; without it the
    // copy keeps the template's local values under its new parent.
    if (placement != nullptr) {
        root->GetTransform().SetPosition(placement->position);
        root->GetTransform().SetRotation(placement->rotation);
    }
    world.ActivateTree(*root);
    return *root;
}

nlohmann::json ObjectTree::Write(const GameObject& root) {
    WriteTree tree{&root};
    JsonWriteContext context;
    context.user = &tree;
    // A lambda cannot name itself, so it receives itself as `self` to recurse into the children.
    auto writeObject = [&](auto& self, const GameObject& object) -> nlohmann::json {
        nlohmann::json j;
        j["name"] = object.GetName();
        j["active"] = object.ActiveSelf();
        j["tag"] = object.GetTag();
        j["layer"] = object.GetLayer();
        j["transform"] = WriteTransform(object.GetTransform());
        // Starts as an array so that an object without components writes [] and not null; the same
        // goes for the children.
        nlohmann::json components = nlohmann::json::array();
        for (const auto& component : object.Components()) {
            // A component whose type is not registered is left out, since there would be no
            // "$type" for Build to create it from.
            if (const TypeInfo* info = TypeRegistry::Of(*component)) {
                nlohmann::json c;
                c["$type"] = std::string(info->name);
                info->write(*component, c, context);
                components.push_back(std::move(c));
            }
        }
        j["components"] = std::move(components);
        nlohmann::json children = nlohmann::json::array();
        for (const Transform* child : object.GetTransform().Children()) {
            children.push_back(self(self, child->GetGameObject()));
        }
        j["children"] = std::move(children);
        return j;
    };
    return writeObject(writeObject, root);
}

}  // namespace engine
