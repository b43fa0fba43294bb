#pragma once
// One difficulty of the catalogue "Services/GameDifficultyStaticData": its card's icon and tint
// and the three values that shape a mission.

#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "engine/scene/Asset.h"
#include "game/core/GameDifficultyId.h"

namespace game {

class GameDifficultyStaticData final : public engine::Asset {
public:
    game::GameDifficultyId GameDifficultyId = game::GameDifficultyId::None;
    std::string Icon;                             // resources path of the card's icon sprite
    glm::vec4 IconColor{0.0f, 0.0f, 0.0f, 0.0f};  // red, green, blue, alpha 0..1
    // An enemy is outlined while the flying strike drone is closer than this, in metres.
    float TargetOutlineDistance = 0.0f;
    // Battery capacity of every strike drone, in minutes.
    std::int32_t BatteryChargeMin = 0;
    // Strike drones granted on top of one per enemy of the mission.
    std::int32_t AdditionalDrones = 0;

    template <class V>
    void Reflect(V& v) {
        v("GameDifficultyId", GameDifficultyId);
        v("Icon", Icon);
        v("IconColor", IconColor);
        v("TargetOutlineDistance", TargetOutlineDistance);
        v("BatteryChargeMin", BatteryChargeMin);
        v("AdditionalDrones", AdditionalDrones);
    }
};

}  // namespace game
