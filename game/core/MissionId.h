#pragma once
// Missions: the key of the mission catalogue, the menu's card order and the analytics name.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class MissionId : std::int32_t {
    None = 0,
    DevPolygon = 1,
    LearningCenter = 2,
    MountainRoad = 11,
    MilitaryBase = 12,
    Column = 13,
    Factory = 14,
    ComingSoon = 999,
};
ENGINE_ENUM_NAMES(MissionId, None, DevPolygon, LearningCenter, MountainRoad, MilitaryBase, Column,
                  Factory, ComingSoon)

}  // namespace game
