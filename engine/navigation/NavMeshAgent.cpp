/*
 * Keeps an agent's settings and destination and passes changes on to the navigation module, which
 * places and moves it. While _module is null, new settings are just stored, and requests to move
 * or warp return false.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavigationModule.h"

namespace engine {

NavMeshAgent::~NavMeshAgent() {
    if (_module != nullptr) {
        _module->Unregister(*this);
    }
}

void NavMeshAgent::OnEnable() {
    if (NavigationModule* module = NavigationModule::Current()) {
        module->Register(*this);
    }
}

void NavMeshAgent::OnDisable() {
    if (_module != nullptr) {
        _module->Unregister(*this);
    }
}

void NavMeshAgent::SetSpeed(float speed) {
    _speed = std::max(speed, 0.0f);
    ParametersChanged();
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    _acceleration = std::max(acceleration, 0.0f);
    ParametersChanged();
}

void NavMeshAgent::SetRadius(float radius) {
    _radius = std::max(radius, 0.0f);
    ParametersChanged();
}

void NavMeshAgent::SetHeight(float height) {
    // Unlike the radius, the height may not reach 0.
    _height = std::max(height, 0.01f);
    ParametersChanged();
}

void NavMeshAgent::ParametersChanged() {
    if (_module != nullptr) {
        _module->ParametersChanged(*this);
    }
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    // Stored before the placement is checked, so the target is kept even when the call returns
    // false. Clearing the mesh flag makes GetDestination return the point asked for instead of the
    // previous target's surface point.
    _destination = target;
    _hasDestination = true;
    _hasMeshDestination = false;
    switch (_placement) {
        case Placement::OnMesh:
            return _module != nullptr && _module->RequestMove(*this);
        case Placement::Waiting:
            return _module != nullptr;  // asked for once the agent is placed
        case Placement::OffMesh:
            return false;
    }
    return false;
}

void NavMeshAgent::ResetPath() {
    _hasDestination = false;
    _hasMeshDestination = false;
    _remainingDistance = 0.0f;
    if (_module != nullptr) {
        _module->StopMoving(*this);
    }
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    // The object moves first, even with no module to place the agent.
    GetTransform().SetPosition(position);
    return _module != nullptr && _module->Replace(*this);
}

}  // namespace engine
