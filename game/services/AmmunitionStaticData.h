#pragma once
// One warhead of the catalogue "Services/AmmunitionStaticData": the template mounted on the
// strike drone (also shown on the set-up window's preview) and the explosion it makes.

#include <string>

#include "engine/scene/Asset.h"
#include "game/core/AmmunitionId.h"

namespace game {

class AmmunitionStaticData final : public engine::Asset {
public:
    game::AmmunitionId AmmunitionId = game::AmmunitionId::None;
    std::string Prefab;           // resources path of the warhead template
    std::string ExplosivePrefab;  // resources path of the explosion template

    template <class V>
    void Reflect(V& v) {
        v("AmmunitionId", AmmunitionId);
        v("Prefab", Prefab);
        v("ExplosivePrefab", ExplosivePrefab);
    }
};

}  // namespace game
