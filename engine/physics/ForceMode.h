#pragma once
// How a force or torque given to a rigid body is applied at the next physics step: as a force
// over the step (scaled by the step and by mass or inertia), as an acceleration over the step
// (mass ignored), as an impulse (mass counts, step does not), or as a change of velocity (neither).

#include "engine/core/EnumNames.h"

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
ENGINE_ENUM_NAMES(ForceMode, Force, Acceleration, Impulse, VelocityChange)

}  // namespace engine
