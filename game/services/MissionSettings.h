#pragma once
// Settings of the mission service ("Services/MissionSettings"): the missions the menu lists, in
// display order, one card per entry, repeats included.

#include <vector>

#include "engine/scene/Asset.h"
#include "game/core/MissionId.h"

namespace game {

class MissionSettings final : public engine::Asset {
public:
    bool Debug = false;
    std::vector<game::MissionId> MissionOrder;

    template <class V>
    void Reflect(V& v) {
        v("Debug", Debug);
        v("MissionOrder", MissionOrder);
    }
};

}  // namespace game
