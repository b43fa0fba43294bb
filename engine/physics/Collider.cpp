#include "engine/physics/Collider.h"

#include "engine/physics/BodyProxy.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

Collider::~Collider() {
    if (_proxy != nullptr && PhysicsWorld::Current() != nullptr) {
        PhysicsWorld::Current()->Remove(*this);
    }
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->Add(*this);
    }
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->Remove(*this);
    }
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) {
        return;
    }
    _isTrigger = isTrigger;
    if (_proxy != nullptr) {
        PhysicsWorld::Current()->MarkDirty();
    }
}

void Collider::ShapeChanged() {
    if (_proxy != nullptr) {
        _proxy->shapeDirty = true;
        PhysicsWorld::Current()->MarkDirty();
    }
}

Rigidbody* Collider::GetAttachedRigidbody() const {
    if (_proxy == nullptr) {
        return nullptr;
    }
    PhysicsWorld::Current()->Resolve();
    return _proxy->body != nullptr ? _proxy->body->rigidbody : nullptr;
}

Rigidbody* RaycastHit::GetRigidbody() const {
    return collider != nullptr ? collider->GetAttachedRigidbody() : nullptr;
}

}  // namespace engine
