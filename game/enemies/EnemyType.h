#pragma once
// The broad class of an enemy, carried in the catalogue; every kind drives as a vehicle.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class EnemyType : std::int32_t { None = 0, Vehicle = 1, Infantry = 2 };
ENGINE_ENUM_NAMES(EnemyType, None, Vehicle, Infantry)

}  // namespace game
