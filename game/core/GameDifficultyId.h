#pragma once
// Difficulties: the key of the difficulty catalogue and the analytics name of the choice.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class GameDifficultyId : std::int32_t { None = 0, Easy = 1, Normal = 2, Hard = 3 };
ENGINE_ENUM_NAMES(GameDifficultyId, None, Easy, Normal, Hard)

}  // namespace game
