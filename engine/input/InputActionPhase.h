#pragma once
// Where a float action stands: Waiting at rest (value 0), Started while its "started" handlers run
// (the value has just left 0), Performed while it is held away from 0, Canceled while its
// "canceled" handlers run (back to 0). Disabled actions read nothing.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace engine {

enum class InputActionPhase : std::uint8_t { Disabled, Waiting, Started, Performed, Canceled };
ENGINE_ENUM_NAMES(InputActionPhase, Disabled, Waiting, Started, Performed, Canceled)

}  // namespace engine
