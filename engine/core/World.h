#pragma once
// Owns every scene object of a run and drives their life events. The player loop calls the
// phases in order; everything else (activation, enabling, adding components, destroying)
// comes through here so that the events keep their order and counts.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of the running engine (set while one exists).
    static World& Current();
    static bool HasCurrent();

    // A new object. With `activate` false the object stays unawakened until ActivateTree, so a
    // loader can build a whole tree (fields and references) before any Awake runs.
    GameObject& CreateObject(std::string name, Scene* scene, Transform* parent, bool activate);
    // Runs Awake/OnEnable on a freshly built tree as its place in the hierarchy allows.
    void ActivateTree(GameObject& root);

    Scene& ActiveScene() { return *_active; }
    Scene& KeptScene() { return *_kept; }
    Scene& TemplateScene() { return *_templates; }
    // Replaces the loaded scene by a new empty one named `name`; the old one's objects must be
    // gone already (DestroySceneObjects).
    Scene& ReplaceActiveScene(std::string name);
    void MoveToKeptScene(GameObject& object);

    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void FlushDestroys();
    // Immediate tear-down of every object of `scene` (scene change) or of all (shutdown).
    void DestroySceneObjects(const Scene& scene);
    void DestroyAll();

    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void BroadcastPause(bool paused);
    RoutineScheduler& Routines() { return _routines; }

    std::size_t ObjectCount() const { return _objects.size(); }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& object : _objects) {
            if (!Visible(*object, includeInactive)) {
                continue;
            }
            object->GetComponents<T>(found);
        }
        return found;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& object : _objects) {
            if (Visible(*object, includeInactive)) {
                if (T* t = object->GetComponent<T>()) {
                    return t;
                }
            }
        }
        return nullptr;
    }

    // Called by GameObject, Behaviour and Transform.
    void OnComponentAdded(GameObject& object, Component& component);
    void OnEnabledChanged(Behaviour& behaviour);
    void OnActiveSelfChanged(GameObject& object);
    void OnParentChanged(Transform& transform);

private:
    bool Visible(const GameObject& object, bool includeInactive) const {
        return !object._destroyPending && !object._scene->IsTemplates() &&
               (includeInactive || object._activeInHierarchy);
    }
    bool ParentActive(const GameObject& object) const;
    void Propagate(GameObject& object, bool parentActive);
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    void Unlist(Behaviour& b);
    void MarkDoomed(GameObject& object);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void TearDown(GameObject& object);
    void CollectPostOrder(GameObject& object, std::vector<GameObject*>& out);
    void Remove(GameObject& object);
    void CompactReceivers();

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _active = nullptr;
    Scene* _kept = nullptr;
    Scene* _templates = nullptr;

    std::vector<Behaviour*> _receivers;  // enabled behaviours of active objects; null = removed
    bool _receiversDirty = false;
    std::vector<Behaviour*> _pendingStart;
    std::vector<Behaviour*> _startScratch;
    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    RoutineScheduler _routines;
};

}  // namespace engine
