#pragma once
// Strike drone types: the key of the drone catalogue and a saved set-up value.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class DroneId : std::int32_t { None = 0, Kamikaze = 1, Striker = 2 };
ENGINE_ENUM_NAMES(DroneId, None, Kamikaze, Striker)

}  // namespace game
