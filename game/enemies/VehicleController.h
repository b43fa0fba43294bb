#pragma once
// The vehicle kind of enemy: an anti-tank charge breaks it, swapping the intact model (its
// level-of-detail group) for the wreck, which carries on with the vehicle's motion.

#include "game/enemies/EnemyBase.h"

namespace engine {
class LodGroup;
}

namespace game {

class VehicleDestroyed;

class VehicleController final : public EnemyBase {
public:
    void Awake() override;
    void Explode(AmmunitionId ammunitionId) override;

    template <class V>
    void Reflect(V& v) {
        EnemyBase::Reflect(v);
    }

private:
    void Break();

    engine::LodGroup* _lodGroup = nullptr;
    VehicleDestroyed* _vehicleDestroyed = nullptr;
};

}  // namespace game
