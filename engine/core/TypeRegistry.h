#pragma once
// Named reflectable types derived from Object (components, assets): create one by the name found
// in a file, and read, write or clone it without knowing its C++ type. A .cpp registers its types
// with ENGINE_REGISTER_TYPE(Type) at namespace scope.

#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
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

    // Keeps a copy of the name. A taken name or type keeps the first entry, which is returned,
    // and says so on stderr.
    static const TypeInfo& Register(const TypeInfo& info);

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
            FromJson(j, static_cast<T&>(object), ctx);
        },
        [](const Object& object, nlohmann::json& out, JsonWriteContext& ctx) {
            nlohmann::json fields = ToJson(static_cast<const T&>(object), &ctx);
            if (!out.is_object()) {
                out = nlohmann::json::object();
            }
            if (fields.is_object()) {
                for (auto it = fields.begin(); it != fields.end(); ++it) {
                    out[it.key()] = std::move(it.value());
                }
            }
        },
        [](const Object& src, Object& dst, CloneContext& ctx) {
            CloneFields(static_cast<const T&>(src), static_cast<T&>(dst), ctx);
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

#define ENGINE_REGISTER_TYPE_DETAIL_CAT2(a, b) a##b
#define ENGINE_REGISTER_TYPE_DETAIL_CAT(a, b) ENGINE_REGISTER_TYPE_DETAIL_CAT2(a, b)

// At namespace scope in a .cpp: registers Type under its unqualified name at static init.
#define ENGINE_REGISTER_TYPE(Type)                                                     \
    [[maybe_unused]] static const ::engine::TypeInfo& ENGINE_REGISTER_TYPE_DETAIL_CAT( \
        engineRegisteredType_, __COUNTER__) =                                          \
        ::engine::TypeRegistry::Register<Type>(::engine::detail::UnqualifiedTypeName(#Type))
