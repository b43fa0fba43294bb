#pragma once
// One enemy kind of the catalogue "Services/EnemyStaticData": its identifier, its broad class and
// the resources path of its template, whose root carries an EnemyBase.

#include <string>

#include "engine/scene/Asset.h"
#include "game/core/EnemyId.h"
#include "game/enemies/EnemyType.h"

namespace game {

class EnemyStaticData final : public engine::Asset {
public:
    game::EnemyId EnemyId = game::EnemyId::None;
    game::EnemyType EnemyType = game::EnemyType::None;
    std::string Prefab;

    template <class V>
    void Reflect(V& v) {
        v("EnemyId", EnemyId);
        v("EnemyType", EnemyType);
        v("Prefab", Prefab);
    }
};

}  // namespace game
