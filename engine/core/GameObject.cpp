/*
 * Builds scene objects, tears them down and resolves slash-separated paths between them. Parent
 * and child links are read from the transforms, not kept here. A changed active switch or an added
 * component is stored first and then passed to the world.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : _world(&world), _name(std::move(name)) {
    // The transform is attached by hand, so OnComponentAdded is not called for it.
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    MarkDead();
    // Components go in reverse order of addition; the transform, added first, goes last.
    while (!_components.empty()) {
        _components.pop_back();
    }
}

GameObject& GameObject::Create(std::string name) {
    World& world = World::Current();
    return world.CreateObject(std::move(name), &world.ActiveScene(), nullptr, true);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    _world->OnActiveSelfChanged(*this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    component->_gameObject = this;
    // Taken before the move below leaves `component` null.
    Component& ref = *component;
    _components.push_back(std::move(component));
    _world->OnComponentAdded(*this, ref);
    return ref;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") {
            continue;
        }
        // For "Body/Root" the first pass looks for "Body" and leaves "Root". Only the first child
        // with a matching name is followed, so a later twin is not searched.
        const GameObject* next = nullptr;
        for (Transform* child : current->_transform->Children()) {
            if (child->GetGameObject()._name == part) {
                next = &child->GetGameObject();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::PathFrom(const GameObject& root) const {
    std::string path;
    // If `root` is not an ancestor, the walk ends at the topmost object and the path begins with
    // its name.
    for (const GameObject* o = this; o != nullptr && o != &root;) {
        path = path.empty() ? o->_name : o->_name + "/" + path;
        const Transform* parent = o->_transform->GetParent();
        o = parent != nullptr ? &parent->GetGameObject() : nullptr;
    }
    return path;
}

}  // namespace engine
