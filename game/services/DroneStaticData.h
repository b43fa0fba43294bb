#pragma once
// One strike drone type of the catalogue "Services/DroneStaticData": the template the spawner
// instantiates at the launch point and the window opened as the drone's HUD.

#include <string>

#include "engine/scene/Asset.h"
#include "game/core/DroneId.h"
#include "game/core/WindowId.h"

namespace game {

class DroneStaticData final : public engine::Asset {
public:
    game::DroneId DroneId = game::DroneId::None;
    std::string Prefab;  // resources path of the strike drone template
    WindowId Hud = WindowId::None;

    template <class V>
    void Reflect(V& v) {
        v("DroneId", DroneId);
        v("Prefab", Prefab);
        v("Hud", Hud);
    }
};

}  // namespace game
