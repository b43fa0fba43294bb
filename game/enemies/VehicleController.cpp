/*
 * Handles a vehicle's change from intact to wrecked. Awake looks up the model and the wreck and
 * hides the wreck; Explode filters the hits, and Break stops the agent, hides the model and hands
 * the vehicle's velocity to the wreck.
 */
#include "game/enemies/VehicleController.h"

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/LodGroup.h"
#include "game/enemies/VehicleDestroyed.h"
#include "game/enemies/VehicleSound.h"

namespace game {

void VehicleController::Awake() {
    EnemyBase::Awake();
    // A sound component already on the object is kept, so there are never two engines from here.
    if (GetComponent<VehicleSound>() == nullptr) {
        GetGameObject().AddComponent<VehicleSound>();
    }
    _lodGroup = GetComponentInChildren<engine::LodGroup>(true);
    _vehicleDestroyed = GetComponentInChildren<VehicleDestroyed>(true);
    if (_lodGroup == nullptr) {
        Error("LODGroup not found");
    }
    if (_vehicleDestroyed == nullptr) {
        Error("VehicleDestroyed not found");
    } else {
        _vehicleDestroyed->GetGameObject().SetActive(false);
    }
}

void VehicleController::Explode(AmmunitionId ammunitionId) {
    // Break sets the flag, so a second charge on a wreck does nothing.
    if (_isDestroyed || ammunitionId != AmmunitionId::PG7VS) {
        return;
    }
    Break();
}

// A template without its model or wreck still ends up broken and standing.
void VehicleController::Break() {
    // Taken while the agent is still enabled, as the wreck needs the speed from before the stop.
    const glm::vec3 velocity =
        _navMeshAgent != nullptr ? _navMeshAgent->GetVelocity() : glm::vec3(0.0f);
    _isDestroyed = true;
    if (_navMeshAgent != nullptr) {
        _navMeshAgent->SetEnabled(false);
    }
    if (_lodGroup != nullptr) {
        _lodGroup->GetGameObject().SetActive(false);
    }
    if (_vehicleDestroyed != nullptr) {
        // Shown before the call, so the impulses go to an active wreck.
        _vehicleDestroyed->GetGameObject().SetActive(true);
        _vehicleDestroyed->VehicleDestroy(velocity);
    }
}

}  // namespace game
