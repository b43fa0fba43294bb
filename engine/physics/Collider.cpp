/*
 * Connects a collider to the physics world through _proxy, which is null while no world holds it.
 * Changes to a held collider only set flags, and the world is asked to Resolve before the attached
 * body is read.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/BodyProxy.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

Collider::~Collider() {
    if (_proxy != nullptr) {
        _proxy->world->Remove(*this);
    }
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->Add(*this);
    }
}

void Collider::OnDisable() {
    if (_proxy != nullptr) {
        _proxy->world->Remove(*this);
    }
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) {
        return;
    }
    _isTrigger = isTrigger;
    // The shape itself is the same for a trigger, so shapeDirty stays untouched.
    if (_proxy != nullptr) {
        _proxy->world->MarkDirty();
    }
}

void Collider::ShapeChanged() {
    if (_proxy != nullptr) {
        _proxy->shapeDirty = true;
        _proxy->world->MarkDirty();
    }
}

Rigidbody* Collider::GetAttachedRigidbody() const {
    if (_proxy == nullptr) {
        return nullptr;
    }
    // Pending changes may alter which body the collider belongs to, so they are settled first.
    _proxy->world->Resolve();
    return _proxy->body != nullptr ? _proxy->body->rigidbody : nullptr;
}

Rigidbody* RaycastHit::GetRigidbody() const {
    return collider != nullptr ? collider->GetAttachedRigidbody() : nullptr;
}

}  // namespace engine
