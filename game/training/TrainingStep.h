#pragma once
// The lessons of the training ground's first flight, in the order they are taught. A step's
// name with "Training" in front is the key of its prompt.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class TrainingStep : std::int32_t {
    None = 0,
    Launch = 1,
    Climb = 2,
    Turn = 3,
    Gate = 4,
    StandingTarget = 5,
    MovingTarget = 6,
    Done = 7,
};
ENGINE_ENUM_NAMES(TrainingStep, None, Launch, Climb, Turn, Gate, StandingTarget, MovingTarget, Done)

}  // namespace game
