#pragma once
// State of the running mission as the scout drone counts it.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class MissionStatus : std::int32_t { Active = 0, Accomplished = 1, Failed = 2 };
ENGINE_ENUM_NAMES(MissionStatus, Active, Accomplished, Failed)

}  // namespace game
