/*
 * Implements IDrone with fixed answers and empty actions, so it can be a plain member of a spawner
 * without a game object. It owns its four events but raises none itself; a test can raise them
 * through the accessors.
 */
#pragma once
// A strike drone for the tests of what follows one (the UI camera): only its identity matters.

#include <stdexcept>

#include "engine/core/Event.h"
#include "game/core/IDrone.h"

namespace game::testing {

class StandInDrone final : public IDrone {
public:
    engine::Event<DroneErrorType>& OnLandUpdate() override { return _land; }
    engine::Event<DroneErrorType, float>& OnBatteryUpdate() override { return _battery; }
    engine::Event<DroneErrorType, float>& OnInterferenceUpdate() override { return _signal; }
    engine::Event<DroneErrorType, int>& OnPropellersUpdate() override { return _propellers; }
    engine::Transform& GetTransform() const override {
        // The interface returns a reference, so there is no null to give back; throwing stops a
        // test that depends on a position.
        throw std::logic_error("a stand-in drone has no transform");
    }
    int Speed() const override { return 0; }
    int Altitude() const override { return 0; }
    void Construct() override {}
    void Explode(EnemyId /*enemyId*/) override {}

private:
    engine::Event<DroneErrorType> _land;
    engine::Event<DroneErrorType, float> _battery;
    engine::Event<DroneErrorType, float> _signal;
    engine::Event<DroneErrorType, int> _propellers;
};

}  // namespace game::testing
