#pragma once
// A scout drone template component for the drone spawner's tests: on Construct it listens to
// the spawner's strike-drone losses, as the real scout drone does, and keeps what it was told.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/core/IScoutDrone.h"

namespace game::testing {

class StandInScoutDrone final : public engine::Behaviour, public IScoutDrone {
public:
    struct Loss {
        glm::vec3 position;
        EnemyId hit;
    };

    engine::Event<int, std::string_view, bool, MissionStatus>& OnMissionUpdate() override {
        return _missionUpdate;
    }
    void Construct() override;
    engine::Camera* GetCamera() const override { return nullptr; }
    void AddEnemyToMission(EnemyId /*enemyId*/) override {}
    void AddDrone() override {}

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
    }

    int constructs = 0;
    std::vector<Loss> losses;

private:
    engine::Event<int, std::string_view, bool, MissionStatus> _missionUpdate;
    engine::Subscription _strikeDroneDestroyed;
};

}  // namespace game::testing
