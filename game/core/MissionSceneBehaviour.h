#pragma once
// The bootstrap of every mission scene: the mission's scene services are registered into the
// running container while the scene loads, set up with it, and destroyed and removed when it
// unloads.

#include "framework/core/SceneBehaviourBase.h"

namespace game {

class MissionSceneBehaviour final : public norix::SceneBehaviourBase {
public:
    template <class V>
    void Reflect(V& v) {
        SceneBehaviourBase::Reflect(v);
    }

protected:
    void RegisterGameServices() override;
};

}  // namespace game
