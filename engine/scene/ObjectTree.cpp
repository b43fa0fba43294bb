/*
 * Turns JSON descriptions into object trees, copies existing trees and writes them back to JSON.
 * Reading and cloning first create all objects and components, then connect references, then call
 * ActivateTree, so a reference may name an object that comes later in the tree. The `user` pointer
 * of each context leads to a ReadTree, WriteTree or CloneMap on the caller's stack.
 * ResolveTreePath, TreePathOf and MapClone cast it back unchecked, so each works only with its own
 * kind of context.
 */
#include "engine/scene/ObjectTree.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/core/Console.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/scene/RefCodec.h"

namespace engine {

namespace {

// What reference fields see while a tree is read, written or cloned.
struct ReadTree {
    // A root is added only after its whole tree is built, so path lookups have to wait for
    // RunDeferred.
    std::vector<GameObject*> roots;
    bool scene = false;  // paths start with a root's name
    // Not a copy: the caller's text must stay alive until the read returns.
    std::string_view source;
};

struct WriteTree {
    // Reference paths are written relative to this object; a target outside its tree gets no path.
    const GameObject* root;
};

struct CloneMap {
    // From each original to its copy: game objects, transforms and components alike, keyed by
    // their address as an Object.
    std::unordered_map<const Object*, Object*> copies;
};

// A finite number a float holds; anything else is the wrong kind for a placement.
bool ReadFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) {
        return false;
    }
    // Read as a double first, so that a value such as 1e39, finite here but too large for a float,
    // is refused before the cast.
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::abs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

// [x, y, z] or {"x":.., "y":.., "z":..} (a missing name is 0); false leaves `out` alone.
bool ReadVec3(const nlohmann::json& j, glm::vec3& out) {
    glm::vec3 v(0.0f);
    if (j.is_array()) {
        if (j.size() != 3) {
            return false;
        }
        for (int i = 0; i < 3; ++i) {
            if (!ReadFloat(j[static_cast<std::size_t>(i)], v[i])) {
                return false;
            }
        }
    } else if (j.is_object()) {
        constexpr const char* kNames[3] = {"x", "y", "z"};
        for (int i = 0; i < 3; ++i) {
            if (const auto it = j.find(kNames[i]); it != j.end() && !ReadFloat(*it, v[i])) {
                return false;
            }
        }
    } else {
        return false;
    }
    out = v;
    return true;
}

// Takes [x, y, z, w] and answers a unit quaternion; `out` is untouched on failure. The input need
// not be normalised: [0, 0, 0, 2] becomes the identity.
bool ReadQuat(const nlohmann::json& j, glm::quat& out) {
    if (!j.is_array() || j.size() != 4) {
        return false;
    }
    float r[4];
    for (std::size_t i = 0; i < 4; ++i) {
        if (!ReadFloat(j[i], r[i])) {
            return false;
        }
    }
    // The constructor takes w first, while the JSON has it last.
    const glm::quat q(r[3], r[0], r[1], r[2]);
    const float length = glm::length(q);
    // Written as a negated comparison so that a NaN length fails too. The length can also be
    // infinite although the four parts are finite, since their squares may overflow.
    if (!(length > 1e-6f) || !std::isfinite(length)) {
        return false;
    }
    out = q / length;
    return true;
}

void ReportField(const JsonReadContext& context, const GameObject& object, std::string_view field,
                 std::string_view what) {
    Console::Error(fmt::format("{}: object '{}': field '{}' {}", context.source, object.GetName(),
                               field, what));
}

// Applies the keys that are present and leaves the others at their current value. A bad key is
// reported and skipped without stopping the rest.
void ReadTransform(const nlohmann::json& j, Transform& t, JsonReadContext& context) {
    const GameObject& object = t.GetGameObject();
    if (!j.is_object()) {
        ReportField(context, object, "transform", "is not an object; the placement is kept");
        return;
    }
    glm::vec3 v;
    const auto readVec3 = [&](const char* key, auto apply) {
        const auto it = j.find(key);
        if (it == j.end()) {
            return;
        }
        if (ReadVec3(*it, v)) {
            apply(v);
        } else {
            ReportField(context, object, fmt::format("transform.{}", key),
                        "is not three finite numbers; it keeps its value");
        }
    };
    readVec3("position", [&](const glm::vec3& p) { t.SetLocalPosition(p); });
    readVec3("euler", [&](const glm::vec3& e) { t.SetLocalEulerAngles(e); });
    // Read after "euler", so when a description has both, a valid "rotation" wins.
    if (const auto it = j.find("rotation"); it != j.end()) {
        glm::quat q;
        if (ReadQuat(*it, q)) {
            t.SetLocalRotation(q);
        } else {
            ReportField(context, object, "transform.rotation",
                        "is not four finite numbers of a rotation; it keeps its value");
        }
    }
    readVec3("scale", [&](const glm::vec3& s) { t.SetLocalScale(s); });
}

// Writes the local placement with the keys ReadTransform takes. The rotation goes out as a
// quaternion in x, y, z, w order, matching ReadQuat, and "euler" is never written.
nlohmann::json WriteTransform(const Transform& t) {
    const glm::vec3 p = t.GetLocalPosition();
    const glm::quat r = t.GetLocalRotation();
    const glm::vec3 s = t.GetLocalScale();
    return {{"position", {p.x, p.y, p.z}},
            {"rotation", {r.x, r.y, r.z, r.w}},
            {"scale", {s.x, s.y, s.z}}};
}

// Deeper trees than this are refused: nothing authored comes near it, and each level costs
// stack.
constexpr int kMostTreeDepth = 128;

// Creates one object from `j`, then its children by recursion, parents first. Null means nothing
// was created, because `j` is no JSON object or lies too deep. A bad field is logged and falls
// back to a default, so it costs neither the object nor its siblings. Nothing is activated here:
// the caller runs the deferred steps and then ActivateTree.
GameObject* Build(World& world, const nlohmann::json& j, Scene& scene, Transform* parent,
                  JsonReadContext& context, int depth) {
    if (!j.is_object()) {
        Console::Error(fmt::format("{}: an object must be a JSON object", context.source));
        return nullptr;
    }
    // Checked before the object is created, so an object that is too deep is dropped together with
    // everything below it.
    if (depth > kMostTreeDepth) {
        Console::Error(
            fmt::format("{}: objects nest deeper than {} levels; the deeper ones are "
                        "left out",
                        context.source, kMostTreeDepth));
        return nullptr;
    }
    // The name is settled before creation because the reports below quote it. An absent name is no
    // error; one of the wrong type is reported once the object exists.
    const auto name = j.find("name");
    const bool named = name != j.end() && name->is_string();
    GameObject& object = world.CreateObject(
        named ? name->get<std::string>() : std::string("GameObject"), &scene, parent, false);
    if (name != j.end() && !named) {
        ReportField(context, object, "name", "is not a text; the object is called 'GameObject'");
    }
    if (auto it = j.find("tag"); it != j.end()) {
        if (it->is_string()) {
            object.SetTag(it->get<std::string>());
        } else {
            ReportField(context, object, "tag", "is not a text; the object keeps no tag");
        }
    }
    if (auto it = j.find("layer"); it != j.end()) {
        // The range is checked in 64 bits before narrowing to int: 4294967296 would otherwise be
        // able to turn into layer 0. A number written as 5.0 is refused, being no JSON integer.
        if (it->is_number_integer() && it->get<std::int64_t>() >= 0 &&
            it->get<std::int64_t>() < 32) {
            object.SetLayer(it->get<int>());
        } else {
            ReportField(context, object, "layer", "is not a layer from 0 to 31; it keeps 0");
        }
    }
    if (auto it = j.find("active"); it != j.end()) {
        // The type check comes first because get<bool> throws on other kinds of value.
        if (!it->is_boolean()) {
            ReportField(context, object, "active", "is not true or false; the object is active");
        } else if (!it->get<bool>()) {
            object.SetActive(false);
        }
    }
    if (auto it = j.find("transform"); it != j.end()) {
        ReadTransform(*it, object.GetTransform(), context);
    }
    if (auto it = j.find("components"); it != j.end() && !it->is_array()) {
        ReportField(context, object, "components", "is not a list; the object has none");
    } else if (it != j.end()) {
        for (const auto& c : *it) {
            // An entry that is no object has no "$type" to look up; it continues with an empty
            // type name, and the failed component check below reports it.
            const auto typeField = c.is_object() ? c.find("$type") : c.end();
            if (c.is_object() && typeField != c.end() && !typeField->is_string()) {
                ReportField(context, object, "$type",
                            "of a component is not a text; the component is left out");
                continue;
            }
            const std::string type =
                c.is_object() && typeField != c.end() ? typeField->get<std::string>() : "";
            const TypeInfo* info = TypeRegistry::Find(type);
            std::unique_ptr<Object> created = info != nullptr ? info->create() : nullptr;
            // Null when the type is unknown or creates something other than a Component. In the
            // second case `created` still owns the object and frees it on `continue`.
            auto* component = dynamic_cast<Component*>(created.get());
            if (component == nullptr) {
                Console::Error(fmt::format("{}: unknown component type '{}' on object '{}'",
                                           context.source, type, object.GetName()));
                continue;
            }
            // Ownership moves from the Object pointer to a Component pointer; without the release
            // both would delete it.
            created.release();
            Component& added = object.AddComponent(std::unique_ptr<Component>(component));
            // Fields are read once the component is attached to its object, whose name, tag, layer
            // and transform are already set. The context goes along so that reference fields can
            // queue a deferred step.
            info->read(added, c, context);
        }
    }
    if (auto it = j.find("children"); it != j.end() && !it->is_array()) {
        ReportField(context, object, "children", "is not a list; the object has none");
    } else if (it != j.end()) {
        // The result is ignored: a child that cannot be built has logged its reason, and the next
        // one is still tried.
        for (const auto& child : *it) {
            Build(world, child, scene, &object.GetTransform(), context, depth + 1);
        }
    }
    return &object;
}

// Runs the steps queued during Build. Both readers call it after the roots are listed and before
// activation, so ResolveTreePath can see the full tree and Awake finds the references set.
void RunDeferred(JsonReadContext& context) {
    // A deferred step never adds more, but keep it robust to that.
    for (std::size_t i = 0; i < context.deferred.size(); ++i) {
        context.deferred[i]();
    }
    context.deferred.clear();
}

// Copies `original` and its descendants without their component fields. Each component is only
// created here and noted in `pairs`; Clone copies the fields later, when `map` covers the whole
// tree. Copying them at once would miss references to objects not yet visited. `out` receives the
// copy of `original`.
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
    // Local values are copied, so under a new parent the copy keeps its placement relative to that
    // parent.
    to.SetLocalPosition(from.GetLocalPosition());
    to.SetLocalRotation(from.GetLocalRotation());
    to.SetLocalScale(from.GetLocalScale());
    map.copies[&original] = &copy;
    map.copies[&from] = &to;
    for (const auto& component : original.Components()) {
        // The copy already has its own Transform from CreateObject, and its values and map entry
        // are handled above.
        if (component.get() == &from) {
            continue;
        }
        const TypeInfo* info = TypeRegistry::Of(*component);
        std::unique_ptr<Object> created = info != nullptr ? info->create() : nullptr;
        auto* typed = dynamic_cast<Component*>(created.get());
        // The component is skipped and gets no map entry, so MapClone answers null for it.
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
        pairs.emplace_back(component.get(), &added);
    }
    out = &copy;
    for (const Transform* child : from.Children()) {
        // Only the top call's result matters to Clone; the children are already linked through
        // `&to`.
        GameObject* ignored = nullptr;
        CloneInto(world, child->GetGameObject(), &to, map, pairs, ignored);
    }
}

}  // namespace

namespace detail {

// Finds the object a reference path names, or null. For a single tree the path is relative to its
// root. For a scene the first part picks the root: "Town/Gate/Lamp" looks for "Gate/Lamp" below
// the root "Town", and plain "Town" is the root itself.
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
                // With several roots of the same name the first one decides, even if the rest of
                // the path exists only under a later one.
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

// Sets `path` and answers true only when `target` is the written root or lies below it. Otherwise
// `path` is left as it was.
bool TreePathOf(JsonWriteContext& context, const GameObject& target, std::string& path) {
    const auto* tree = static_cast<const WriteTree*>(context.user);
    if (tree == nullptr) {
        return false;
    }
    // Climbs from the target through its parents, so the cost depends on its depth and not on the
    // size of the tree.
    for (const Transform* t = &target.GetTransform(); t != nullptr; t = t->GetParent()) {
        if (&t->GetGameObject() == tree->root) {
            path = target.PathFrom(*tree->root);
            return true;
        }
    }
    return false;
}

// Answers the copy that stands for `original`, or null when it is not part of the cloned tree; the
// caller decides what a null means.
const Object* MapClone(CloneContext& context, const Object* original) {
    const auto* map = static_cast<const CloneMap*>(context.user);
    if (map == nullptr) {
        return nullptr;
    }
    auto it = map->copies.find(original);
    return it != map->copies.end() ? it->second : nullptr;
}

}  // namespace detail

// Reads one tree whose reference paths start below its root. Answers null, with the reason logged,
// when the root itself cannot be built. `source` is used in messages only.
GameObject* ObjectTree::Read(World& world, const nlohmann::json& description, Scene& scene,
                             std::string_view source, bool activate) {
    ReadTree tree{{}, false, source};
    JsonReadContext context;
    context.source = source;
    context.user = &tree;
    GameObject* root = Build(world, description, scene, nullptr, context, 0);
    if (root == nullptr) {
        return nullptr;
    }
    tree.roots.push_back(root);
    RunDeferred(context);
    if (activate) {
        world.ActivateTree(*root);
    }
    return root;
}

// Builds all roots before resolving any reference, so a path may lead from one root into another.
// The roots that could be built are answered in file order.
std::vector<GameObject*> ObjectTree::ReadScene(World& world, const nlohmann::json& roots,
                                               Scene& scene, std::string_view source) {
    ReadTree tree{{}, true, source};
    JsonReadContext context;
    context.source = source;
    context.user = &tree;
    if (roots.is_array()) {
        for (const auto& description : roots) {
            if (GameObject* root = Build(world, description, scene, nullptr, context, 0)) {
                tree.roots.push_back(root);
            }
        }
    }
    RunDeferred(context);
    for (GameObject* root : tree.roots) {
        // Activating a root runs Awake and OnEnable, which may destroy a root later in the list.
        if (root->IsAlive()) {
            world.ActivateTree(*root);
        }
    }
    return tree.roots;
}

// Creates the copies, fills their fields, places the root and activates it last. `original` is
// only read.
GameObject& ObjectTree::Clone(World& world, const GameObject& original, Transform* parent,
                              const Placement* placement) {
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject* root = nullptr;
    CloneInto(world, original, parent, map, pairs, root);
    CloneContext context;
    context.user = &map;
    for (const auto& [from, to] : pairs) {
        // Needs no null check: CloneInto lists a pair only after finding the type of the original.
        TypeRegistry::Of(*from)->clone(*from, *to, context);
    }
    // Comes after the local placement was copied, which it overrides for the root; the children
    // keep their local values and move along.
    if (placement != nullptr) {
        root->GetTransform().SetPosition(placement->position);
        root->GetTransform().SetRotation(placement->rotation);
    }
    world.ActivateTree(*root);
    return *root;
}

// Writes the tree from the root down, children in their order. References are written as paths
// from `root`, which is why the tree handed to the context names it.
nlohmann::json ObjectTree::Write(const GameObject& root) {
    WriteTree tree{&root};
    JsonWriteContext context;
    context.user = &tree;
    // A lambda cannot name itself, so it gets itself as `self` to recurse into the children.
    auto writeObject = [&](auto& self, const GameObject& object) -> nlohmann::json {
        nlohmann::json j;
        j["name"] = object.GetName();
        j["active"] = object.ActiveSelf();
        j["tag"] = object.GetTag();
        j["layer"] = object.GetLayer();
        j["transform"] = WriteTransform(object.GetTransform());
        nlohmann::json components = nlohmann::json::array();
        for (const auto& component : object.Components()) {
            // A component whose type is not registered has no name to read it back by, so it is
            // left out.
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
