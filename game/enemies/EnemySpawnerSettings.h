#pragma once
// Settings of the enemy spawner, "Services/EnemySpawnerSettings".

#include "engine/scene/Asset.h"

namespace game {

class EnemySpawnerSettings final : public engine::Asset {
public:
    bool Debug = false;  // the spawner's debug lines

    template <class V>
    void Reflect(V& v) {
        v("Debug", Debug);
    }
};

}  // namespace game
