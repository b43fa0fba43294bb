#pragma once
// A strike drone template component for the tests of what the drone spawner and the strike HUD
// do with one: it reports its warnings when a test raises them, answers the speed and altitude a
// test sets, and ends as the real drone does, through the spawner, once.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/core/IDrone.h"

namespace game::testing {

class StandInStrikeDrone final : public engine::Behaviour, public IDrone {
public:
    engine::Event<DroneErrorType>& OnLandUpdate() override { return _land; }
    engine::Event<DroneErrorType, float>& OnBatteryUpdate() override { return _battery; }
    engine::Event<DroneErrorType, float>& OnInterferenceUpdate() override { return _signal; }
    engine::Event<DroneErrorType, int>& OnPropellersUpdate() override { return _propellers; }
    engine::Transform& GetTransform() const override { return GetGameObject().GetTransform(); }
    int Speed() const override { return speed; }
    int Altitude() const override { return altitude; }
    // Records its parent at that moment, then leaves the spawn point as the real drone does.
    void Construct() override;
    void Explode(EnemyId enemyId) override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
    }

    int speed = 0;
    int altitude = 0;
    int constructs = 0;
    std::string parentAtConstruct;

private:
    engine::Event<DroneErrorType> _land;
    engine::Event<DroneErrorType, float> _battery;
    engine::Event<DroneErrorType, float> _signal;
    engine::Event<DroneErrorType, int> _propellers;
    bool _exploded = false;
};

}  // namespace game::testing
