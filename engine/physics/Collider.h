#pragma once
// Base of every collider: a shape on a scene object that the physics knows while the collider is
// enabled on an active object. A collider moves with the nearest rigid body at or above its
// object (it is part of that body's solid shape, or rides along as a trigger); without one it is
// static. A trigger volume has no solid response: it only reports OnTriggerEnter to the
// behaviours of both objects when another collider starts touching it.

#include "engine/core/Behaviour.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Rigidbody;
struct ColliderProxy;

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);

    // The body this collider moves with, or null when it is static (or not in the physics).
    Rigidbody* GetAttachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("isTrigger", _isTrigger);
    }

protected:
    Collider() = default;
    // A size or shape field changed: the physics builds the shape again before it next uses it.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    // The shape at the object's world scale `scale` (absolute values).
    virtual ColliderShape BuildShape(const glm::vec3& scale) const = 0;

    bool _isTrigger = false;
    ColliderProxy* _proxy = nullptr;
};

}  // namespace engine
