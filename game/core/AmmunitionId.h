#pragma once
// Warheads: the key of the ammunition catalogue and a saved set-up value.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class AmmunitionId : std::int32_t { None = 0, PG7VS = 1, OG7 = 2, TBG7B = 3, RGD5 = 4 };
ENGINE_ENUM_NAMES(AmmunitionId, None, PG7VS, OG7, TBG7B, RGD5)

}  // namespace game
