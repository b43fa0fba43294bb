#pragma once
// The bootstrap of the tests' stand-in mission scene: registers the stand-in spawners while
// the scene loads, as a mission scene's own bootstrap registers the real ones.

#include "framework/core/SceneBehaviourBase.h"

namespace game::testing {

class StandInMissionSceneBehaviour final : public norix::SceneBehaviourBase {
public:
    template <class V>
    void Reflect(V& v) {
        SceneBehaviourBase::Reflect(v);
    }

protected:
    void RegisterGameServices() override;
};

}  // namespace game::testing
