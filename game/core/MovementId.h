#pragma once
// Flight modes: the key of the movement catalogue and a saved set-up value. Only Casual and
// Acro have a flight model.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class MovementId : std::int32_t { None = 0, Casual = 1, Angle = 2, Horizon = 3, Acro = 4 };
ENGINE_ENUM_NAMES(MovementId, None, Casual, Angle, Horizon, Acro)

}  // namespace game
