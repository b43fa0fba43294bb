#pragma once
// A body the physics moves: mass, linear and angular drag (each step the velocity is divided by
// 1 + step * drag), gravity on or off, kinematic (moved by its transform or MovePosition, pushes
// others, is never pushed). Forces and torques added between two steps are all applied by the
// next step; velocities and poses set here take effect at once. The centre of mass and the
// inertia come from the solid colliders that move with the body. The object's transform follows
// the body after every step.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/physics/ForceMode.h"

namespace engine {

struct BodyProxy;

class Rigidbody final : public Behaviour {
public:
    ~Rigidbody() override;

    float GetMass() const { return _mass; }
    void SetMass(float mass);
    float GetLinearDrag() const { return _linearDrag; }
    void SetLinearDrag(float drag) { _linearDrag = drag; }
    float GetAngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag) { _angularDrag = drag; }
    bool GetUseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity) { _useGravity = useGravity; }
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);
    // Radians per second; spin above it is cut back after each step's torques.
    float GetMaxAngularVelocity() const { return _maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond) { _maxAngularVelocity = radiansPerSecond; }

    // World velocity of the centre of mass (m/s) and angular velocity (rad/s, world axes).
    glm::vec3 GetVelocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 GetAngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);
    // Velocity of the body at a world point.
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

    // The pose of the object's transform as the body holds it; setting one moves the body at
    // once (a jump, no velocity), and the transform follows after the next step.
    glm::vec3 GetPosition() const;
    void SetPosition(const glm::vec3& position);
    glm::quat GetRotation() const;
    void SetRotation(const glm::quat& rotation);
    // Kinematic bodies travel there during the next step, pushing what is in the way.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    // In the object's axes from its origin; and in the world.
    glm::vec3 GetCenterOfMass() const;
    glm::vec3 GetWorldCenterOfMass() const;
    // Principal moments of inertia (kg m^2).
    glm::vec3 GetInertiaTensor() const;

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // In the body's own axes.
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("mass", _mass);
        v("linearDrag", _linearDrag);
        v("angularDrag", _angularDrag);
        v("useGravity", _useGravity);
        v("isKinematic", _isKinematic);
        v("maxAngularVelocity", _maxAngularVelocity);
    }

private:
    friend class PhysicsWorld;
    void ClearAccumulated();
    void Teleport(const glm::vec3& position, const glm::quat& rotation, bool smooth);
    void Resolve() const;

    float _mass = 1.0f;
    float _linearDrag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    float _maxAngularVelocity = 7.0f;

    // Kept while the body is outside the physics.
    glm::vec3 _velocity{0.0f};
    glm::vec3 _angularVelocity{0.0f};
    // What the next step applies, in world axes: impulses (N s) scale with mass and inertia,
    // velocity changes do not.
    glm::vec3 _linearImpulse{0.0f};
    glm::vec3 _velocityChange{0.0f};
    glm::vec3 _angularImpulse{0.0f};
    glm::vec3 _angularVelocityChange{0.0f};

    BodyProxy* _proxy = nullptr;
};

}  // namespace engine
