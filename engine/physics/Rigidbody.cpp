/*
 * Connects a component to its Bullet body. While _proxy is set, poses and velocities are read from
 * and written to that body; without it the transform and the stored velocities stand in. Changes
 * of mass or of the kinematic flag only mark the world dirty, so getters that depend on mass
 * properties call Resolve first. Forces and torques do not reach Bullet here: they are summed in
 * four vectors until ClearAccumulated zeroes them.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    // Removal goes through the proxy's own world, so it does not depend on which world is current
    // by then.
    if (_proxy != nullptr) {
        _proxy->world->Remove(*this);
    }
}

void Rigidbody::OnEnable() {
    // With no current world nothing is added, and the getters fall back to the transform and the
    // stored velocities.
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->Add(*this);
    }
}

void Rigidbody::OnDisable() {
    if (_proxy != nullptr) {
        _proxy->world->Remove(*this);
    }
}

void Rigidbody::Resolve() const {
    if (_proxy != nullptr) {
        _proxy->world->Resolve();
    }
}

void Rigidbody::SetMass(float mass) {
    _mass = mass;
    if (_proxy != nullptr) {
        // Bullet does not get the new mass here: the flag marks this body, and MarkDirty tells its
        // world there is work to do.
        _proxy->massDirty = true;
        _proxy->world->MarkDirty();
    }
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    _isKinematic = isKinematic;
    if (_proxy != nullptr) {
        _proxy->world->MarkDirty();
    }
}

glm::vec3 Rigidbody::GetVelocity() const {
    return _proxy != nullptr ? ToGlm(_proxy->body->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (_proxy != nullptr) {
        _proxy->body->setLinearVelocity(ToBullet(velocity));
    } else {
        // Written only without a proxy; while a body exists the stored value stays as it was.
        _velocity = velocity;
    }
}

glm::vec3 Rigidbody::GetAngularVelocity() const {
    return _proxy != nullptr ? ToGlm(_proxy->body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    if (_proxy != nullptr) {
        _proxy->body->setAngularVelocity(ToBullet(angularVelocity));
    } else {
        _angularVelocity = angularVelocity;
    }
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    // Spin adds to the velocity of the centre of mass: at (0, 2, 0) rad/s, a point 3 m along +x
    // from the centre gains (0, 0, -6) m/s.
    return GetVelocity() + glm::cross(GetAngularVelocity(), worldPoint - GetWorldCenterOfMass());
}

glm::vec3 Rigidbody::GetPosition() const {
    if (_proxy == nullptr) {
        return GetTransform().GetPosition();
    }
    _proxy->world->SyncBody(*_proxy);
    // Bullet's frame sits at the centre of mass along the principal axes, so the inverse leads
    // back to the object's origin. With an unrotated body at (10, 1, 0) and a principal offset of
    // (0, 1, 0), the result is (10, 0, 0).
    return ToGlm((_proxy->body->getWorldTransform() * _proxy->principal.inverse()).getOrigin());
}

glm::quat Rigidbody::GetRotation() const {
    if (_proxy == nullptr) {
        return GetTransform().GetRotation();
    }
    _proxy->world->SyncBody(*_proxy);
    return ToGlm((_proxy->body->getWorldTransform() * _proxy->principal.inverse()).getRotation());
}

void Rigidbody::SetPosition(const glm::vec3& position) {
    Teleport(position, GetRotation(), false);
}

void Rigidbody::SetRotation(const glm::quat& rotation) {
    // The position passed on is the object's origin, so the body turns about that point and not
    // about its centre of mass.
    Teleport(GetPosition(), glm::normalize(rotation), false);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    Teleport(position, GetRotation(), true);
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    Teleport(GetPosition(), glm::normalize(rotation), true);
}

void Rigidbody::Teleport(const glm::vec3& position, const glm::quat& rotation, bool smooth) {
    if (_proxy == nullptr) {
        GetTransform().SetPositionAndRotation(position, rotation);
        return;
    }
    // The inverse of what GetPosition and GetRotation undo: an object pose becomes the pose of the
    // centre of mass.
    const btTransform pose = ToBullet(position, rotation) * _proxy->principal;
    if (smooth && _proxy->kinematic) {
        // The step reads the way from the last pose as this body's velocity.
        _proxy->body->setWorldTransform(pose);
    } else {
        // A body that is not kinematic comes here even when smooth is set, so MovePosition makes
        // it jump. This call also renews the world inertia tensor for the new rotation.
        _proxy->body->setCenterOfMassTransform(pose);
    }
    _proxy->movedByApi = true;
    _proxy->world->MarkMoved(*_proxy);
}

glm::vec3 Rigidbody::GetCenterOfMass() const {
    Resolve();
    return _proxy != nullptr ? ToGlm(_proxy->principal.getOrigin()) : glm::vec3(0.0f);
}

glm::vec3 Rigidbody::GetWorldCenterOfMass() const {
    Resolve();
    return _proxy != nullptr ? ToGlm(_proxy->body->getCenterOfMassPosition())
                             : GetTransform().GetPosition();
}

glm::vec3 Rigidbody::GetInertiaTensor() const {
    Resolve();
    // A kinematic body reports zero; otherwise the moments lie along the principal axes, not the
    // object's own.
    if (_proxy == nullptr || _proxy->kinematic) {
        return glm::vec3(0.0f);
    }
    return ToGlm(_proxy->body->getLocalInertia());
}

// Force and Acceleration are spread over time and so are multiplied by the step, while the other
// two modes count in full. With a step of 0.02 s, a force of 100 N would add 2 N s.
void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (_isKinematic) {
        return;
    }
    const float step = Time::kFixedDeltaTime;
    switch (mode) {
        case ForceMode::Force:
            _linearImpulse += force * step;
            break;
        case ForceMode::Acceleration:
            _velocityChange += force * step;
            break;
        case ForceMode::Impulse:
            _linearImpulse += force;
            break;
        case ForceMode::VelocityChange:
            _velocityChange += force;
            break;
    }
}

void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) {
    // The sums are kept in world axes, so the force is turned before it is added.
    AddForce(GetRotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                                   ForceMode mode) {
    AddForce(force, mode);
    // A force of (0, 0, 10) applied 2 m along +x from the centre gives a torque of (0, -20, 0).
    // Both parts take the same mode, so they are scaled by the step alike.
    AddTorque(glm::cross(worldPoint - GetWorldCenterOfMass(), force), mode);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (_isKinematic) {
        return;
    }
    const float step = Time::kFixedDeltaTime;
    switch (mode) {
        case ForceMode::Force:
            _angularImpulse += torque * step;
            break;
        case ForceMode::Acceleration:
            _angularVelocityChange += torque * step;
            break;
        case ForceMode::Impulse:
            _angularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            _angularVelocityChange += torque;
            break;
    }
}

void Rigidbody::AddRelativeTorque(const glm::vec3& torque, ForceMode mode) {
    AddTorque(GetRotation() * torque, mode);
}

// All four sums have to go together, or what is left would be applied again by a later step.
void Rigidbody::ClearAccumulated() {
    _linearImpulse = glm::vec3(0.0f);
    _velocityChange = glm::vec3(0.0f);
    _angularImpulse = glm::vec3(0.0f);
    _angularVelocityChange = glm::vec3(0.0f);
}

}  // namespace engine
