#pragma once
// How reference fields (Ref<T>) read, write and clone. In a prefab or scene file a reference is
// the path of an object of the same tree ("Body/Root"); the field's type picks the component on
// that object. Cloning points references inside the tree at the copies.

#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace engine {

namespace detail {
// Implemented by the object-tree loader (engine/scene/ObjectTree.cpp).
GameObject* ResolveTreePath(JsonReadContext& context, std::string_view path);
bool TreePathOf(JsonWriteContext& context, const GameObject& target, std::string& path);
const Object* MapClone(CloneContext& context, const Object* original);

template <class T>
Ref<T> PickOn(GameObject* object) {
    if (object == nullptr) {
        return {};
    }
    if constexpr (std::is_base_of_v<T, GameObject>) {
        return Ref<T>(object);
    } else {
        for (const auto& component : object->Components()) {
            if (T* t = dynamic_cast<T*>(component.get())) {
                return Ref<T>(t, component->Life());
            }
        }
        return {};
    }
}

template <class T>
const GameObject* OwnerOf(const T* target) {
    const auto* object = dynamic_cast<const Object*>(target);
    if (const auto* go = dynamic_cast<const GameObject*>(object)) {
        return go;
    }
    if (const auto* component = dynamic_cast<const Component*>(object)) {
        return component->HasGameObject() ? &component->GetGameObject() : nullptr;
    }
    return nullptr;
}
}  // namespace detail

namespace detail {
// Implemented in RefCodec.cpp: the text form, once for every Ref<T>.
bool ReadRefField(const FieldKind& kind, const nlohmann::json& json, void* field,
                  JsonReadContext& context);
void WriteRefField(const FieldKind& kind, nlohmann::json& json, const void* field,
                   JsonWriteContext& context);
void CloneRefField(const FieldKind& kind, const void* source, void* target, CloneContext& context);

template <class T>
const RefOps& RefOpsOf() {
    static const RefOps ops{
        [](void* field, GameObject* object) { *static_cast<Ref<T>*>(field) = PickOn<T>(object); },
        [](void* field) { static_cast<Ref<T>*>(field)->Reset(); },
        [](const void* field) { return OwnerOf<T>(static_cast<const Ref<T>*>(field)->Get()); },
        [](const void* field) -> const Object* {
            return dynamic_cast<const Object*>(static_cast<const Ref<T>*>(field)->Get());
        },
        [](const void* source, void* target) {
            *static_cast<Ref<T>*>(target) = *static_cast<const Ref<T>*>(source);
        },
        [](void* field, const Object* copy) {
            auto* typed = dynamic_cast<T*>(const_cast<Object*>(copy));
            *static_cast<Ref<T>*>(field) =
                typed != nullptr ? Ref<T>(typed, copy->Life()) : Ref<T>();
        },
    };
    return ops;
}
}  // namespace detail

template <class T>
struct FieldCodec<Ref<T>> {
    static const FieldKind& Kind() {
        static const FieldKind kind = [] {
            FieldKind k{};
            k.tag = FieldKindTag::Codec;
            k.size = sizeof(Ref<T>);
            k.read = &detail::ReadRefField;
            k.write = &detail::WriteRefField;
            k.clone = &detail::CloneRefField;
            k.codecData = &detail::RefOpsOf<T>();
            return k;
        }();
        return kind;
    }
};

}  // namespace engine
