#pragma once
// How reference fields (Ref<T>) read, write and clone. In a prefab or scene file a reference is
// the path of an object of the same tree ("Body/Root"); the field's type picks the component on
// that object. Cloning points references inside the tree at the copies.

#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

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

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const nlohmann::json& json, Ref<T>& field, JsonReadContext& context) {
        if (json.is_null()) {
            field.Reset();
            return;
        }
        if (!json.is_string()) {
            return;
        }
        std::string path = json.get<std::string>();
        context.deferred.push_back([&field, &context, path = std::move(path)] {
            field = detail::PickOn<T>(detail::ResolveTreePath(context, path));
        });
    }

    static void Write(nlohmann::json& json, const Ref<T>& field, JsonWriteContext& context) {
        std::string path;
        const GameObject* owner = detail::OwnerOf<T>(field.Get());
        if (owner != nullptr && detail::TreePathOf(context, *owner, path)) {
            json = path;
        } else {
            json = nullptr;
        }
    }

    static void Clone(const Ref<T>& source, Ref<T>& target, CloneContext& context) {
        const auto* original = dynamic_cast<const Object*>(source.Get());
        const Object* copy = original != nullptr ? detail::MapClone(context, original) : nullptr;
        if (copy == nullptr) {
            target = source;
            return;
        }
        auto* typed = dynamic_cast<T*>(const_cast<Object*>(copy));
        target = typed != nullptr ? Ref<T>(typed, copy->Life()) : Ref<T>();
    }
};

}  // namespace engine
