#pragma once
// Moves its object over the navigation mesh toward a destination, steered by the crowd together
// with every other agent: it keeps to the mesh, follows its height, speeds up and slows down
// within its acceleration, avoids other agents, and turns toward where it goes at its angular
// speed (about the world's up axis). It halts within the stopping distance of the destination.
//
// The agent joins the mesh at the next navigation update after it is enabled, at the nearest
// mesh point close below or around its object. With no mesh there, it logs one error line and
// stands still until it is enabled again, warped, or a new mesh is baked. A destination off the
// mesh is taken to the nearest point on it. Moving the object by hand warps the agent there.

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

class NavMeshCrowd;
class NavigationModule;

class NavMeshAgent final : public Behaviour {
public:
    ~NavMeshAgent() override;

    float GetSpeed() const { return _speed; }  // top speed, m/s
    void SetSpeed(float speed);
    float GetAcceleration() const { return _acceleration; }  // m/s²
    void SetAcceleration(float acceleration);
    float GetAngularSpeed() const { return _angularSpeed; }  // degrees per second
    void SetAngularSpeed(float degreesPerSecond) { _angularSpeed = degreesPerSecond; }
    float GetStoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance) { _stoppingDistance = distance; }
    float GetRadius() const { return _radius; }  // keeps other agents this far
    void SetRadius(float radius);
    float GetHeight() const { return _height; }
    void SetHeight(float height);
    // Height of the object's origin above the mesh.
    float GetBaseOffset() const { return _baseOffset; }
    void SetBaseOffset(float offset) { _baseOffset = offset; }

    // False when the agent stands off the mesh or no point of the mesh can be found.
    bool SetDestination(const glm::vec3& target);
    // The point on the mesh it drives to once it has been placed (else the one asked for).
    glm::vec3 GetDestination() const {
        return _hasMeshDestination ? _surfaceDestination : _destination;
    }
    // Forgets the destination; the agent brakes to a halt.
    void ResetPath();
    // Puts the object at `position` and the agent on the mesh there; false when off the mesh.
    bool Warp(const glm::vec3& position);

    // Along the path's corners to the destination; 0 without one.
    // From where the object is shown, which may be up to a crowd step short of the crowd.
    float GetRemainingDistance() const {
        return _remainingDistance > 0.0f ? _remainingDistance + _shownBehind : 0.0f;
    }
    // A route to the destination is being driven.
    bool HasPath() const { return _hasPath; }
    // The route is still being searched (or the agent waits to be placed).
    bool PathPending() const {
        return _pathPending || (_hasDestination && _placement == Placement::Waiting);
    }
    // World velocity in m/s; zero while disabled or off the mesh.
    glm::vec3 GetVelocity() const { return _velocity; }
    bool IsOnNavMesh() const { return _placement == Placement::OnMesh; }

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("speed", _speed);
        v("acceleration", _acceleration);
        v("angularSpeed", _angularSpeed);
        v("stoppingDistance", _stoppingDistance);
        v("radius", _radius);
        v("height", _height);
        v("baseOffset", _baseOffset);
    }

private:
    friend class NavMeshCrowd;
    friend class NavigationModule;

    enum class Placement : std::uint8_t { Waiting, OnMesh, OffMesh };

    void ParametersChanged();

    float _speed = 3.5f;
    float _acceleration = 8.0f;
    float _angularSpeed = 120.0f;
    float _stoppingDistance = 0.0f;
    float _radius = 0.5f;
    float _height = 2.0f;
    float _baseOffset = 0.0f;

    // Kept by the module and its crowd.
    NavigationModule* _module = nullptr;
    Placement _placement = Placement::Waiting;
    int _crowdIndex = -1;
    bool _hasDestination = false;
    bool _hasMeshDestination = false;
    bool _moving = false;  // the crowd drives toward the destination
    bool _pathPending = false;
    bool _avoiding = true;  // steers around other agents and the mesh's edges
    bool _hasPath = false;
    glm::vec3 _destination{0.0f};
    glm::vec3 _meshDestination{0.0f};     // as the crowd steers to it
    glm::vec3 _surfaceDestination{0.0f};  // the same on the real surface
    glm::vec3 _velocity{0.0f};
    glm::vec3 _written{0.0f};  // where the crowd last put the object
    // The object's pose after the crowd's last two steps; frames show it between them.
    glm::vec3 _fromPosition{0.0f};
    glm::vec3 _toPosition{0.0f};
    float _shownBehind = 0.0f;  // metres the shown object is short of _toPosition
    glm::quat _fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat _toRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat _shownRotation{1.0f, 0.0f, 0.0f, 0.0f};  // as the crowd last turned the object
    float _remainingDistance = 0.0f;
};

}  // namespace engine
