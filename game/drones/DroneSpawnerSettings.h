#pragma once
// Settings of the drone spawner ("Services/DroneSpawnerSettings"): the scout drone's template
// and the window opened with it.

#include <string>

#include "engine/scene/Asset.h"
#include "game/core/WindowId.h"

namespace game {

class DroneSpawnerSettings final : public engine::Asset {
public:
    bool Debug = false;
    std::string ScoutDronePrefab;  // resources path of the scout drone template
    WindowId ScoutDroneHud = WindowId::ScoutDroneHud;

    template <class V>
    void Reflect(V& v) {
        v("Debug", Debug);
        v("ScoutDronePrefab", ScoutDronePrefab);
        v("ScoutDroneHud", ScoutDroneHud);
    }
};

}  // namespace game
