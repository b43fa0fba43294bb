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

    template <class V>
    void Reflect(V& v) {
        v("MovementId", MovementId);
        v("ThrottleForce", ThrottleForce);
        v("MaxSpeed", MaxSpeed);
        v("ForceTime", ForceTime);
    }
};

}  // namespace game
