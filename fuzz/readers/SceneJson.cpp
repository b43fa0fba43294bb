// Scene and prefab descriptions: every root through the object tree reader, which a prefab file
// and each root of a scene file go through. The probe component holds a field of every kind the
// shipped components use, so their values reach the field reader.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/scene/ObjectTree.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneTypes.h"
#include "fuzz/readers/FuzzReaders.h"

namespace sortie::fuzz {

enum class ProbeMode { Off = 0, Hover = 1, Strike = 2 };
// Pairs the enumerators with their names for the Mode field; a new enumerator has to be added to
// this list as well.
ENGINE_ENUM_NAMES(ProbeMode, Off, Hover, Strike)

struct ProbePart {
    std::string Name;
    float Weight = 0.0f;
    std::vector<int> Slots;

    template <class V>
    void Reflect(V& v) {
        v("Name", Name);
        v("Weight", Weight);
        v("Slots", Slots);
    }
};

// Has no behaviour of its own: its fields are there to be read. Input reaches a field through
// Reflect, so a field of a new kind needs both a member and a line there.
class FuzzProbe final : public engine::Behaviour {
public:
    bool Armed = false;
    int Count = 0;
    // Narrower than Count beside it: 300 fits Count but not this field, so the range of the target
    // type comes into play.
    std::uint8_t Small = 0;
    std::int64_t Wide = 0;
    float Speed = 0.0f;
    double Precise = 0.0;
    ProbeMode Mode = ProbeMode::Off;
    std::string Label;
    glm::vec3 Offset{0.0f};
    std::array<float, 3> Triple{};
    // An array of structs that each hold an array, which gives two levels of nesting from one
    // field.
    std::vector<ProbePart> Parts;
    // Elements of vector<bool> are proxies and not bool references, a case of its own for a
    // generic element reader.
    std::vector<bool> Flags;
    std::map<std::string, int> Table;
    std::optional<float> Limit;
    nlohmann::json Extra;
    engine::Ref<engine::GameObject> Target;
    engine::Ref<engine::Transform> Mount;
    engine::Ref<FuzzProbe> Peer;

    template <class V>
    void Reflect(V& v) {
        engine::Behaviour::Reflect(v);
        v("Armed", Armed);
        v("Count", Count);
        v("Small", Small);
        v("Wide", Wide);
        v("Speed", Speed);
        v("Precise", Precise);
        v("Mode", Mode);
        v("Label", Label);
        v("Offset", Offset);
        v("Triple", Triple);
        v("Parts", Parts);
        v("Flags", Flags);
        v("Table", Table);
        v("Limit", Limit);
        v("Extra", Extra);
        v("Target", Target);
        v("Mount", Mount);
        v("Peer", Peer);
    }
};

void ReadSceneJson(const std::uint8_t* data, std::size_t size) {
    // Runs once per process, on the first input, and before any tree is read, so that the probe's
    // name is already registered.
    static const bool registered = [] {
        engine::RegisterSceneTypes();
        engine::TypeRegistry::Register<FuzzProbe>("FuzzProbe");
        return true;
    }();
    (void)registered;
    nlohmann::json description;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!engine::detail::ParseJson(text, description, nullptr)) {
        return;
    }
    // A test replays inside its engine's world; a fuzz target has none and makes its own.
    std::optional<engine::World> own;
    if (!engine::World::HasCurrent()) {
        own.emplace();
    }
    engine::World& world = own ? *own : engine::World::Current();
    std::vector<engine::GameObject*> roots;
    // Only an object can hold "objects"; for any other kind of value the end iterator sends the
    // whole document to the single-root branch.
    const auto objects = description.is_object() ? description.find("objects") : description.end();
    if (objects != description.end() && objects->is_array()) {
        for (const nlohmann::json& root : *objects) {
            roots.push_back(
                engine::ObjectTree::Read(world, root, world.ActiveScene(), "Fuzz.json", false));
        }
    } else {
        // Without an "objects" array the document counts as one prefab and is read into the
        // template scene, not the active one.
        roots.push_back(engine::ObjectTree::Read(world, description, world.TemplateScene(),
                                                 "Fuzz.json", false));
    }
    for (engine::GameObject* root : roots) {
        // A root that gave no object is null in the list and is passed over.
        if (root != nullptr) {
            world.Destroy(*root);
        }
    }
    // Carries out the destruction requested above now, so a borrowed world does not take one
    // input's objects into the next.
    world.FlushDestroys();
}

}  // namespace sortie::fuzz
