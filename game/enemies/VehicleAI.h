#pragma once
// Drives a vehicle's navigation agent along a route of waypoints. It joins the route at the
// waypoint nearest to it, counts a waypoint reached closer than ThresholdDistance, and then
// either loops to the first waypoint or halts at the last one.

#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/enemies/EnemyAIBase.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class VehicleAI final : public EnemyAIBase {
public:
    static constexpr int ThresholdDistance = 3;  // metres

    VehicleAI(engine::NavMeshAgent& navMeshAgent, bool stopOnLastPoint,
              std::span<const engine::Ref<engine::Transform>> waypoints);

    void FrameStep() override;

    bool IsMovement() const { return _isMovement; }
    int CurrentIndex() const { return _currentIndex; }

private:
    void DriveTo(int index);

    engine::NavMeshAgent* _navMeshAgent;
    engine::Transform* _transform;
    std::vector<engine::Ref<engine::Transform>> _waypoints;
    bool _isMovement = false;
    int _currentIndex = 0;
    bool _stopOnLastPoint = false;
};

}  // namespace game
