#pragma once
// Settings of the difficulty service ("Services/GameDifficultySettings").

#include "engine/scene/Asset.h"

namespace game {

class GameDifficultySettings final : public engine::Asset {
public:
    bool Debug = false;

    template <class V>
    void Reflect(V& v) {
        v("Debug", Debug);
    }
};

}  // namespace game
