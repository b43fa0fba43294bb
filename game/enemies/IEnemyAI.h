#pragma once
// An enemy's movement behaviour, run once per frame while the enemy is intact.

namespace game {

class IEnemyAI {
public:
    virtual ~IEnemyAI() = default;
    virtual void FrameStep() = 0;
};

}  // namespace game
