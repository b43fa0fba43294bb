#pragma once
// What the reading, writing and cloning code needs to know about a field's C++ type, without
// knowing the type: its kind (number, text, vector, record...), its size and the few operations
// a container or a reference needs. One FieldKind exists per field type; the JSON code walks
// kinds and field tables in one place (FieldCodecs.cpp) instead of being stamped out per type.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct JsonReadContext;
struct JsonWriteContext;
struct CloneContext;
class GameObject;
class Object;
struct FieldKind;

enum class FieldKindTag : std::uint8_t {
    Codec,   // FieldCodec<T> or a kind-providing codec (references)
    Record,  // a type with Reflect
    Json,
    Bool,
    Integer,
    Floating,
    Enum,
    String,
    Components,  // glm vectors and quaternions
    Vector,
    VectorBool,
    Array,
    Map,
    Optional,
};

// One reflected field of a record: where it lives inside the record and what it holds.
struct FieldEntry {
    std::string_view name;
    std::size_t offset;
    const FieldKind* kind;
};

struct FieldTable {
    std::span<const FieldEntry> fields;
};

// The ways the containers are driven without their element type.
struct ContainerOps {
    std::size_t (*size)(const void* container) = nullptr;
    // Clears, then holds `count` default elements (vectors).
    void (*reset)(void* container, std::size_t count) = nullptr;
    void* (*at)(void* container, std::size_t index) = nullptr;
    const void* (*constAt)(const void* container, std::size_t index) = nullptr;
    // Maps: the element under `key`, made when absent; each entry in the map's own order.
    void* (*slot)(void* container, const std::string& key) = nullptr;
    void (*forEach)(const void* container, void* user,
                    void (*visit)(void* user, const std::string& key,
                                  const void* element)) = nullptr;
    // Optionals.
    bool (*has)(const void* optional) = nullptr;
    void (*clear)(void* optional) = nullptr;
    void* (*emplace)(void* optional) = nullptr;
};

// A Ref<T> field, typed operations only; its text form lives with the object tree.
struct RefOps {
    void (*pick)(void* field, GameObject* object) = nullptr;  // the T on that object, or none
    void (*reset)(void* field) = nullptr;
    const GameObject* (*owner)(const void* field) = nullptr;
    const Object* (*target)(const void* field) = nullptr;
    void (*assign)(const void* source, void* target) = nullptr;
    // Points the field at `copy` when it is a T, else at none.
    void (*adopt)(void* field, const Object* copy) = nullptr;
};

struct FieldKind {
    FieldKindTag tag;
    std::size_t size = 0;   // sizeof the field type
    bool isSigned = false;  // integers and the underlying type of enumerations
    // Copies a whole value by assignment; set when nothing inside needs a field-wise clone.
    void (*assign)(const void* source, void* target) = nullptr;

    // Codec: the three operations (`read` answers false for a value of the wrong kind).
    bool (*read)(const FieldKind&, const nlohmann::json&, void*, JsonReadContext&) = nullptr;
    void (*write)(const FieldKind&, nlohmann::json&, const void*, JsonWriteContext&) = nullptr;
    void (*clone)(const FieldKind&, const void*, void*, CloneContext&) = nullptr;
    const void* codecData = nullptr;  // e.g. the RefOps of a reference

    // Record: its field table, built from a live instance on first use.
    const FieldTable& (*table)(const void* instance) = nullptr;

    // Enum: the value of a name; false for a name the enumeration does not have.
    bool (*fromName)(std::string_view name, void* out) = nullptr;

    // Components, Vector, Array, Map, Optional: the element's kind.
    const FieldKind* element = nullptr;
    std::size_t count = 0;        // Components and Array
    std::size_t offsets[4] = {};  // Components: x, y, z, w
    ContainerOps ops;
};

namespace detail {

// Implemented in FieldCodecs.cpp.
bool ReadField(const nlohmann::json& j, const FieldKind& kind, void* field, JsonReadContext& ctx);
nlohmann::json WriteField(const FieldKind& kind, const void* field, JsonWriteContext& ctx);
nlohmann::ordered_json WriteFieldOrdered(const FieldKind& kind, const void* field,
                                         JsonWriteContext& ctx);
void CloneField(const FieldKind& kind, const void* source, void* target, CloneContext& ctx);

}  // namespace detail

}  // namespace engine
