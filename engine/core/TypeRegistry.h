#pragma once
// Named reflectable types derived from Object (components, assets): create one by the name found
// in a file, and read, write or clone it without knowing its C++ type. Each layer registers its
// types from its own registrar functions (RegisterUiTypes, ...), called before the engine starts;
// the fields' reading, writing and cloning is shared code driven by each type's field table.

#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/MethodBinding.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {

struct TypeInfo {
    std::string_view name;
    std::type_index type;
    std::unique_ptr<Object> (*create)();
    void (*read)(Object&, const nlohmann::json&, JsonReadContext&);
    // Adds the fields to `out` (made an object first if it is not one).
    void (*write)(const Object&, nlohmann::json& out, JsonWriteContext&);
    void (*clone)(const Object& src, Object& dst, CloneContext&);
    bool (*isA)(const Object&);
    // Finds a method the type lists in Reflect (v.Method) on a live object of that type and binds
    // it to `out`; false when the type lists no method of that name.
    bool (*findMethod)(Object&, std::string_view name, BoundMethod& out) = nullptr;
};

class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    // The entry of the object's own dynamic type; null when that exact type is not registered
    // (an unregistered subclass would otherwise be saved as its base and lose fields).
    static const TypeInfo* Of(const Object& object);

    // Keeps a copy of the name. Registering the same type under the same name again answers the
    // first entry quietly; a taken name or type keeps the first entry, which is returned, and
    // says so on stderr.
    static const TypeInfo& Register(const TypeInfo& info);

    // A file names the type by `name`, its unqualified C++ name by convention ("StrikeDrone").
    template <class T>
    static const TypeInfo& Register(std::string_view name);
};

namespace detail {

// "game::StrikeDrone" -> "StrikeDrone".
constexpr std::string_view UnqualifiedTypeName(std::string_view name) {
    const auto colons = name.rfind("::");
    if (colons != std::string_view::npos) {
        name.remove_prefix(colons + 2);
    }
    while (!name.empty() && name.front() == ' ') {
        name.remove_prefix(1);
    }
    return name;
}

// Implemented in TypeRegistry.cpp: what the registered read and write do with the record.
void ReadRegistered(const FieldKind& kind, void* record, const nlohmann::json& j,
                    JsonReadContext& ctx);
void WriteRegistered(const FieldKind& kind, const void* record, nlohmann::json& out,
                     JsonWriteContext& ctx);

}  // namespace detail

template <class T>
const TypeInfo& TypeRegistry::Register(std::string_view name) {
    static_assert(std::is_base_of_v<Object, T>, "registered types derive from engine::Object");
    static_assert(std::is_default_constructible_v<T>, "registered types are default-constructible");
    static_assert(Reflectable<T>, "registered types have a Reflect member template");
    return Register(TypeInfo{
        name,
        std::type_index(typeid(T)),
        []() -> std::unique_ptr<Object> { return std::make_unique<T>(); },
        [](Object& object, const nlohmann::json& j, JsonReadContext& ctx) {
            detail::ReadRegistered(KindOf<T>(), &static_cast<T&>(object), j, ctx);
        },
        [](const Object& object, nlohmann::json& out, JsonWriteContext& ctx) {
            detail::WriteRegistered(KindOf<T>(), &static_cast<const T&>(object), out, ctx);
        },
        [](const Object& src, Object& dst, CloneContext& ctx) {
            detail::CloneField(KindOf<T>(), &static_cast<const T&>(src), &static_cast<T&>(dst),
                               ctx);
        },
        [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; },
        [](Object& object, std::string_view method, BoundMethod& out) {
            T& typed = static_cast<T&>(object);
            MethodFinder<T> finder(typed, method, out);
            typed.Reflect(finder);
            return finder.Found();
        },
    });
}

}  // namespace engine
