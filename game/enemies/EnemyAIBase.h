#pragma once
// A movement behaviour that does nothing; kinds override what they need.

#include "game/enemies/IEnemyAI.h"

namespace game {

class EnemyAIBase : public IEnemyAI {
public:
    void FrameStep() override {}
};

}  // namespace game
