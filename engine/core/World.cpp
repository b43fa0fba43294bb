/*
 * Owns the game objects and scenes and drives their behaviours through their lives. Activation
 * flows down the hierarchy through Propagate, which calls Awake and OnEnable and lists behaviours
 * in _receivers; RunStarts then calls Start, after which the Run loops reach them. Destroy only
 * marks and queues: loop calls stop at once, while OnDisable, OnDestroy and the freeing wait for
 * FlushDestroys. Handlers can change these lists in mid-walk, so the loops go by index, unlisting
 * leaves null slots, and CompactReceivers closes the gaps between walks.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace engine {

namespace {
World* g_current = nullptr;
}

World::World() {
    _scenes.push_back(std::make_unique<Scene>("", SceneKind::Loaded));
    _active = _scenes.back().get();
    _scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad", SceneKind::DontDestroyOnLoad));
    _kept = _scenes.back().get();
    _scenes.push_back(std::make_unique<Scene>("Templates", SceneKind::Templates));
    _templates = _scenes.back().get();
    _receivers.reserve(1024);
    _pendingStart.reserve(256);
    _startScratch.reserve(256);
    // The hook looks up g_current on every call instead of capturing this world, so it does
    // nothing once the world is gone.
    Transform::SetParentChangedHook([](Transform& t, Transform*) {
        if (g_current != nullptr && t.HasGameObject()) {
            g_current->OnParentChanged(t);
        }
    });
    g_current = this;
}

World::~World() {
    // Without events: the engine runs DestroyAll first when it shuts down cleanly.
    if (g_current == this) {
        g_current = nullptr;
    }
    _routines.StopAll();
    // Post-order frees children before parents, so a child transform's destructor finds its parent
    // still alive to detach from.
    std::vector<GameObject*> order;
    for (const auto& object : _objects) {
        if (object->_transform->GetParent() == nullptr) {
            CollectPostOrder(*object, order);
        }
    }
    std::vector<std::unique_ptr<GameObject>> owned = std::move(_objects);
    for (GameObject* object : order) {
        for (auto& slot : owned) {
            if (slot.get() == object) {
                slot.reset();
                break;
            }
        }
    }
}

World& World::Current() {
    assert(g_current != nullptr && "no engine world exists");
    return *g_current;
}

bool World::HasCurrent() {
    return g_current != nullptr;
}

GameObject& World::CreateObject(std::string name, Scene* scene, Transform* parent, bool activate) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& ref = *object;
    ref._scene = scene != nullptr ? scene : _active;
    ref._worldIndex = _objects.size();
    _objects.push_back(std::move(object));
    if (parent != nullptr) {
        ref._scene = parent->GetGameObject()._scene;
        // The hook would propagate activation at once; with it quiet, the object is placed first
        // and wakes only below, if asked. The parent's scene wins over the scene argument.
        Transform::SuppressParentChangedHook quiet;
        ref._transform->SetParent(parent, false);
    }
    if (activate) {
        ActivateTree(ref);
    }
    return ref;
}

void World::ActivateTree(GameObject& root) {
    Propagate(root, ParentActive(root));
}

// A root counts as having an active parent unless it lives in the templates scene; that one case
// keeps template trees from waking.
bool World::ParentActive(const GameObject& object) const {
    const Transform* parent = object._transform->GetParent();
    if (parent != nullptr) {
        return parent->GetGameObject()._activeInHierarchy;
    }
    return !object._scene->IsTemplates();
}

void World::Propagate(GameObject& object, bool parentActive) {
    const bool active = parentActive && object._activeSelf && !object._destroyPending;
    if (active && !object._activeInHierarchy) {
        object._activeInHierarchy = true;
        const bool firstTime = !object._awoken;
        object._awoken = true;
        // Index loops: a handler may add components or children while we walk.
        for (std::size_t i = 0; i < object._components.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(object._components[i].get());
            if (b == nullptr) {
                continue;
            }
            // A component added while the object was inactive has missed the first activation, so
            // its own flag decides whether it still needs Awake.
            if (firstTime || !b->_awoken) {
                b->_awoken = true;
                b->Awake();
            }
            // Awake may have deactivated the object or disabled the behaviour, so both are checked
            // afresh.
            if (object._activeInHierarchy && b->_enabled) {
                EnableBehaviour(*b);
            }
        }
    } else if (!active && object._activeInHierarchy) {
        object._activeInHierarchy = false;
        for (std::size_t i = 0; i < object._components.size(); ++i) {
            if (auto* b = dynamic_cast<Behaviour*>(object._components[i].get())) {
                DisableBehaviour(*b);
            }
        }
    } else {
        return;
    }
    // The count is taken once so that children added by handlers do not lengthen the walk; the
    // second bound covers children removed meanwhile.
    const std::size_t childCount = object._transform->ChildCount();
    for (std::size_t i = 0; i < childCount && i < object._transform->ChildCount(); ++i) {
        Propagate(object._transform->GetChild(i)->GetGameObject(), object._activeInHierarchy);
    }
}

void World::EnableBehaviour(Behaviour& b) {
    if (b._receiving) {
        return;
    }
    // Set before OnEnable, so a handler that causes another enable returns early and cannot list
    // the behaviour twice.
    b._receiving = true;
    if (!b.GetGameObject()._destroyPending) {
        b._loopIndex = static_cast<std::int32_t>(_receivers.size());
        _receivers.push_back(&b);
        if (!b._started) {
            _pendingStart.push_back(&b);
        }
    }
    b.OnEnable();
}

void World::DisableBehaviour(Behaviour& b) {
    if (!b._receiving) {
        return;
    }
    b._receiving = false;
    Unlist(b);
    b.OnDisable();
}

void World::Unlist(Behaviour& b) {
    if (b._loopIndex >= 0) {
        // Nulled, not erased: a Run loop may be in the middle of this list, and the other
        // behaviours' _loopIndex values must stay right.
        _receivers[static_cast<std::size_t>(b._loopIndex)] = nullptr;
        b._loopIndex = -1;
        _receiversDirty = true;
    }
    for (auto& pending : _pendingStart) {
        if (pending == &b) {
            pending = nullptr;
        }
    }
}

// Order is kept: [A, null, C] becomes [A, C] and the index of C goes from 2 to 1. Calling this
// inside a Run loop would shift entries under its index and could make it skip some.
void World::CompactReceivers() {
    if (!_receiversDirty) {
        return;
    }
    std::size_t out = 0;
    for (std::size_t i = 0; i < _receivers.size(); ++i) {
        if (Behaviour* b = _receivers[i]) {
            b->_loopIndex = static_cast<std::int32_t>(out);
            _receivers[out++] = b;
        }
    }
    _receivers.resize(out);
    _receiversDirty = false;
}

void World::OnComponentAdded(GameObject& object, Component& component) {
    auto* b = dynamic_cast<Behaviour*>(&component);
    if (b == nullptr || !object._activeInHierarchy) {
        return;
    }
    b->_awoken = true;
    b->Awake();
    if (object._activeInHierarchy && b->_enabled) {
        EnableBehaviour(*b);
    }
}

void World::OnEnabledChanged(Behaviour& b) {
    const GameObject& object = b.GetGameObject();
    // Before Awake the change needs no action: Propagate reads _enabled itself once Awake has run.
    if (!object._activeInHierarchy || !b._awoken) {
        return;
    }
    if (b._enabled) {
        EnableBehaviour(b);
    } else {
        DisableBehaviour(b);
    }
}

void World::OnActiveSelfChanged(GameObject& object) {
    Propagate(object, ParentActive(object));
}

void World::OnParentChanged(Transform& transform) {
    GameObject& object = transform.GetGameObject();
    // Only a new parent brings a scene; a transform detached to become a root keeps the one it
    // had.
    if (const Transform* parent = transform.GetParent()) {
        Scene* scene = parent->GetGameObject()._scene;
        std::vector<GameObject*> subtree;
        CollectPostOrder(object, subtree);
        for (GameObject* o : subtree) {
            o->_scene = scene;
        }
    }
    Propagate(object, ParentActive(object));
}

// The old Scene is freed here, so its objects must be gone first, through DestroySceneObjects;
// objects left behind would hold a dangling _scene.
Scene& World::ReplaceActiveScene(std::string name) {
    for (auto& scene : _scenes) {
        if (scene.get() == _active) {
            scene = std::make_unique<Scene>(std::move(name), SceneKind::Loaded);
            _active = scene.get();
            break;
        }
    }
    return *_active;
}

void World::MoveToKeptScene(GameObject& object) {
    // The whole tree moves, starting from its root, so that parent and children go on sharing one
    // scene.
    GameObject* root = &object;
    while (const Transform* parent = root->_transform->GetParent()) {
        root = &parent->GetGameObject();
    }
    if (root->_scene->IsTemplates()) {
        return;
    }
    std::vector<GameObject*> subtree;
    CollectPostOrder(*root, subtree);
    for (GameObject* o : subtree) {
        o->_scene = _kept;
    }
}

// Doomed behaviours leave the loops now, but _receiving stays set, so TearDown can still send the
// OnDisable that is owed.
void World::MarkDoomed(GameObject& object) {
    object._destroyPending = true;
    for (auto& c : object._components) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            Unlist(*b);
        }
    }
    for (Transform* child : object._transform->Children()) {
        MarkDoomed(child->GetGameObject());
    }
}

void World::Destroy(GameObject& object) {
    if (object._destroyPending) {
        return;
    }
    MarkDoomed(object);
    _destroyObjects.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        return;  // a transform goes only with its object
    }
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        Unlist(*b);
    }
    _destroyComponents.emplace_back(&component);
}

void World::FlushDestroys() {
    // Destroying may call OnDestroy handlers that destroy more: loop until quiet.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        // Taken out first: handlers run below may queue more, which lands in the emptied member
        // and is handled on the next turn instead of growing the list being walked.
        auto components = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (auto& ref : components) {
            if (Component* c = ref.Get()) {
                DestroyNow(*c);
            }
        }
        auto objects = std::move(_destroyObjects);
        _destroyObjects.clear();
        for (auto& ref : objects) {
            if (GameObject* o = ref.Get()) {
                DestroyNow(*o);
            }
        }
    }
    CompactReceivers();
}

void World::DestroyNow(Component& component) {
    GameObject& object = component.GetGameObject();
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        DisableBehaviour(*b);
        if (b->_awoken) {
            b->OnDestroy();
        }
    }
    auto& list = object._components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            list.erase(it);
            break;
        }
    }
}

void World::TearDown(GameObject& object) {
    object._destroyPending = true;
    if (object._activeInHierarchy) {
        Propagate(object, false);
    }
    std::vector<GameObject*> subtree;
    // For A with children B and C this gives B, C, A; walked backwards, OnDestroy runs A, C, B.
    CollectPostOrder(object, subtree);
    // Parents hear OnDestroy before their children, as they heard Awake first.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            if (auto* b = dynamic_cast<Behaviour*>(o->_components[i].get())) {
                Unlist(*b);
                if (b->_awoken && !b->_destroyed) {
                    b->_destroyed = true;
                    b->OnDestroy();
                }
            }
        }
    }
}

void World::DestroyNow(GameObject& object) {
    TearDown(object);
    // Collected after the events, since handlers may have reparented objects.
    std::vector<GameObject*> subtree;
    CollectPostOrder(object, subtree);
    Transform::SuppressParentChangedHook suppress;
    object._transform->SetParent(nullptr, false);
    for (GameObject* o : subtree) {
        Remove(*o);
    }
}

void World::CollectPostOrder(GameObject& object, std::vector<GameObject*>& out) {
    for (Transform* child : object._transform->Children()) {
        CollectPostOrder(child->GetGameObject(), out);
    }
    out.push_back(&object);
}

void World::Remove(GameObject& object) {
    const std::size_t index = object._worldIndex;
    assert(index < _objects.size() && _objects[index].get() == &object);
    std::unique_ptr<GameObject> owned = std::move(_objects[index]);
    // The last object fills the gap: with five objects, removing index 1 moves the one at 4 there
    // and sets its _worldIndex to 1. _objects therefore does not keep creation order.
    if (index + 1 != _objects.size()) {
        _objects[index] = std::move(_objects.back());
        _objects[index]->_worldIndex = index;
    }
    _objects.pop_back();
    owned.reset();
}

void World::DestroySceneObjects(const Scene& scene) {
    std::vector<GameObject*> roots;
    for (const auto& object : _objects) {
        if (object->_scene == &scene && object->_transform->GetParent() == nullptr) {
            roots.push_back(object.get());
        }
    }
    // Events for these roots come before the first removal, so an OnDestroy handler can still
    // reach objects in the other trees.
    for (GameObject* root : roots) {
        TearDown(*root);
    }
    for (GameObject* root : roots) {
        std::vector<GameObject*> subtree;
        CollectPostOrder(*root, subtree);
        for (GameObject* o : subtree) {
            Remove(*o);
        }
    }
    CompactReceivers();
}

void World::DestroyAll() {
    for (const auto& scene : _scenes) {
        DestroySceneObjects(*scene);
    }
    _destroyObjects.clear();
    _destroyComponents.clear();
}

void World::RunStarts() {
    while (!_pendingStart.empty()) {
        // Swapping lets Start handlers queue new behaviours without touching the list being
        // walked; the outer loop starts those in the same call.
        std::swap(_startScratch, _pendingStart);
        for (std::size_t i = 0; i < _startScratch.size(); ++i) {
            Behaviour* b = _startScratch[i];
            // Unlist clears entries only in _pendingStart, so ones already swapped out are checked
            // here: disabled means _receiving is false, queued for destruction means _loopIndex is
            // -1. _started catches a behaviour queued twice by being disabled and enabled again.
            if (b != nullptr && b->_receiving && !b->_started && b->_loopIndex >= 0) {
                b->_started = true;
                b->Start();
            }
        }
        _startScratch.clear();
    }
}

void World::RunFixedUpdate() {
    // The size is read again on each turn, so behaviours enabled meanwhile are visited too, but
    // get no call before their Start.
    for (std::size_t i = 0; i < _receivers.size(); ++i) {
        Behaviour* b = _receivers[i];
        if (b != nullptr && b->_started) {
            b->FixedUpdate();
        }
    }
}

void World::RunUpdate() {
    for (std::size_t i = 0; i < _receivers.size(); ++i) {
        Behaviour* b = _receivers[i];
        if (b != nullptr && b->_started) {
            b->Update();
        }
    }
}

void World::RunLateUpdate() {
    for (std::size_t i = 0; i < _receivers.size(); ++i) {
        Behaviour* b = _receivers[i];
        if (b != nullptr && b->_started) {
            b->LateUpdate();
        }
    }
}

void World::BroadcastPause(bool paused) {
    for (std::size_t i = 0; i < _receivers.size(); ++i) {
        // Unlike the Run loops this does not ask for _started, so behaviours still waiting for
        // Start hear it too.
        if (Behaviour* b = _receivers[i]) {
            b->OnApplicationPause(paused);
        }
    }
}

}  // namespace engine
