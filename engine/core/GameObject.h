#pragma once
// A scene object: name, tag, layer, active switch, a transform and components. The world owns
// every object; the hierarchy lives in the transforms. Objects are created through the world
// (GameObject::Create, Instantiate, scene and prefab loading) and destroyed at the end of a frame.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new active object at the root of the active scene.
    static GameObject& Create(std::string name = "GameObject");

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& GetTag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int GetLayer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() const { return *_transform; }
    Scene* GetScene() const { return _scene; }
    // The world the object lives in: its components reach it here, not through a global.
    World& GetWorld() const { return *_world; }
    bool IsDestroyPending() const { return _destroyPending; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (Transform* child : _transform->Children()) {
            if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = _transform; t != nullptr; t = t->GetParent()) {
            if (T* found = t->GetGameObject().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // The descendant at `path` ("Body/Root"; empty or "." is this object), or null.
    GameObject* Find(std::string_view path) const;
    // The path of this object below `root` ("" when it is root), as Find reads it.
    std::string PathFrom(const GameObject& root) const;

private:
    friend class World;
    GameObject(World& world, std::string name);

    World* _world;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _awoken = false;
    bool _destroyPending = false;
    Scene* _scene = nullptr;
    std::size_t _worldIndex = 0;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}
inline Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

}  // namespace engine
