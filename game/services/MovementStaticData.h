#pragma once
// The tuning of one flight mode, from the catalogue "Services/MovementStaticData".

#include "engine/scene/Asset.h"
#include "game/core/MovementId.h"

namespace game {

class MovementStaticData final : public engine::Asset {
public:
    game::MovementId MovementId = game::MovementId::Acro;
    float ThrottleForce = 1.0f;
    float MaxSpeed = 30.0f;   // km/h: no throttle force is added above it
    float ForceTime = 20.0f;  // per second: how fast the thrust decays toward a smaller target
    // The self-levelling modes (Angle, Horizon); the others leave them alone.
    float MaxAngle = 45.0f;    // degrees of lean at a full right stick
    float ClimbRate = 3.0f;    // m/s at a full throttle stick
    float LevelRate = 8.0f;    // per second: share of the lean error closed
    float YawSpeed = 60.0f;    // degrees per second at a full yaw stick, per unit of sensitivity
    float FlipSpeed = 540.0f;  // degrees per second at a full right stick in Horizon
    float HorizonTransition = 0.5f;  // deflection beyond which Horizon turns toward rate

    template <class V>
    void Reflect(V& v) {
        v("MovementId", MovementId);
        v("ThrottleForce", ThrottleForce);
        v("MaxSpeed", MaxSpeed);
        v("ForceTime", ForceTime);
        v("MaxAngle", MaxAngle);
        v("ClimbRate", ClimbRate);
        v("LevelRate", LevelRate);
        v("YawSpeed", YawSpeed);
        v("FlipSpeed", FlipSpeed);
        v("HorizonTransition", HorizonTransition);
    }
};

}  // namespace game
