#pragma once
// Settings of the statistics service ("Services/StatisticsSettings"): the switch of its
// per-second debug line.

#include "engine/scene/Asset.h"

namespace game {

class StatisticsSettings final : public engine::Asset {
public:
    bool Debug = false;

    template <class V>
    void Reflect(V& v) {
        v("Debug", Debug);
    }
};

}  // namespace game
