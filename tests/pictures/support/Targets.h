#pragma once
// Enemies of a running mission picked as targets for the pictures.

#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/EnumNames.h"
#include "game/enemies/EnemyBase.h"
#include "tests/e2e/support/PlayedGame.h"

namespace game::pictures {

// The live enemy of that kind nearest to `from`, or null.
inline EnemyBase* NearestEnemy(e2e::PlayedGame& game, std::string_view kind, glm::vec3 from) {
    EnemyBase* best = nullptr;
    float bestDistance = 0.0f;
    for (EnemyBase* enemy : game.Live<EnemyBase>()) {
        const float distance = glm::distance(enemy->GetTransform().GetPosition(), from);
        if (!enemy->IsDestroyed() && engine::EnumToString(enemy->EnemyId()) == kind &&
            (best == nullptr || distance < bestDistance)) {
            best = enemy;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace game::pictures
