#pragma once
// A piece of a scene object. The object owns its components; a component reaches its object and
// its transform, and the object's other components, through these accessors.

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& GetGameObject() const { return *_gameObject; }
    // False only for a component made outside any object (tests of a single component).
    bool HasGameObject() const { return _gameObject != nullptr; }
    Transform& GetTransform() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    GameObject* _gameObject = nullptr;
};

}  // namespace engine
