/*
 * Steers a navigation agent from waypoint to waypoint. The constructor picks the nearest one and
 * sends the agent there; FrameStep then watches the distance and moves the index on, with DriveTo
 * issuing each new destination.
 */
#include "game/enemies/VehicleAI.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"

namespace game {

namespace {

// A missing waypoint takes the fallback, which callers set to the vehicle's own position. Its
// distance is then 0, so FrameStep counts it as reached and goes on to the next.
glm::vec3 PositionOf(const engine::Ref<engine::Transform>& waypoint, const glm::vec3& fallback) {
    const engine::Transform* transform = waypoint.Get();
    return transform != nullptr ? transform->GetPosition() : fallback;
}

}  // namespace

VehicleAI::VehicleAI(engine::NavMeshAgent& navMeshAgent, bool stopOnLastPoint,
                     std::span<const engine::Ref<engine::Transform>> waypoints)
    : _navMeshAgent(&navMeshAgent),
      _transform(&navMeshAgent.GetTransform()),
      _waypoints(waypoints.begin(), waypoints.end()),
      _isMovement(!waypoints.empty()),
      _stopOnLastPoint(stopOnLastPoint) {
    const glm::vec3 here = _transform->GetPosition();
    float nearest = 0.0f;
    for (std::size_t i = 0; i < _waypoints.size(); ++i) {
        const float distance = glm::distance(here, PositionOf(_waypoints[i], here));
        // Strictly nearer only, so a tie keeps the lower index.
        if (i == 0 || distance < nearest) {
            nearest = distance;
            _currentIndex = static_cast<int>(i);
        }
    }
    if (_isMovement) {
        DriveTo(_currentIndex);
    }
}

void VehicleAI::FrameStep() {
    // Also covers an empty route, where indexing _waypoints would be out of range.
    if (!_isMovement) {
        return;
    }
    const glm::vec3 here = _transform->GetPosition();
    const glm::vec3 target = PositionOf(_waypoints[_currentIndex], here);
    if (glm::distance(here, target) >= static_cast<float>(ThresholdDistance)) {
        return;
    }
    ++_currentIndex;
    // With three waypoints, reaching index 2 gives 3, which wraps to 0. A stopping vehicle ends
    // there, so CurrentIndex reads 0 although it halts at the last waypoint. One that joined at
    // index 1 drives to 1 and 2 and never visits 0.
    if (_currentIndex >= static_cast<int>(_waypoints.size())) {
        _currentIndex = 0;
        if (_stopOnLastPoint) {
            // The agent keeps its last destination and halts there.
            _isMovement = false;
            return;
        }
    }
    DriveTo(_currentIndex);
}

void VehicleAI::DriveTo(int index) {
    const engine::Transform* waypoint = _waypoints[index].Get();
    // A disabled agent gets no destination; VehicleController disables it when the vehicle breaks.
    if (waypoint != nullptr && _navMeshAgent->IsEnabled()) {
        _navMeshAgent->SetDestination(waypoint->GetPosition());
    }
}

}  // namespace game
