#pragma once
// The strike drone as the HUD, the spawner, its charge and the enemies see it: warning events
// raised from its physics steps, its transform and read-outs, and its end.

#include "engine/core/Event.h"
#include "game/core/DroneErrorType.h"
#include "game/core/EnemyId.h"

namespace engine {
class Transform;
}

namespace game {

class IDrone {
public:
    virtual ~IDrone() = default;

    virtual engine::Event<DroneErrorType>& OnLandUpdate() = 0;
    // Remaining charge as a fraction 0..1.
    virtual engine::Event<DroneErrorType, float>& OnBatteryUpdate() = 0;
    // Signal-loss strength 0..1.
    virtual engine::Event<DroneErrorType, float>& OnInterferenceUpdate() = 0;
    // Whole seconds left before the explosion.
    virtual engine::Event<DroneErrorType, int>& OnPropellersUpdate() = 0;

    // World position and orientation; enemies measure their distance to it.
    virtual engine::Transform& GetTransform() const = 0;
    // km/h.
    virtual int Speed() const = 0;
    // Metres.
    virtual int Altitude() const = 0;

    virtual void Construct() = 0;
    // Ends the drone; `enemyId` is the enemy its hit destroyed, or None.
    virtual void Explode(EnemyId enemyId) = 0;
};

}  // namespace game
