#pragma once
// Enemy kinds: the key of the enemy catalogue, of the mission count and of the kind's name.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class EnemyId : std::int32_t {
    None = 0,
    Truck = 1,
    MediumTank = 2,
    Buggy = 3,
    AFV = 4,
    HeavyTank = 5,
    SUV = 6,
    Infantry = 100,
};
ENGINE_ENUM_NAMES(EnemyId, None, Truck, MediumTank, Buggy, AFV, HeavyTank, SUV, Infantry)

}  // namespace game
