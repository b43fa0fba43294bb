#pragma once
// Strengths of a vibration; each lasts its own time (VibrationSettings).

#include "engine/core/EnumNames.h"

namespace norix {

enum class VibrationType { VerySoft = 0, Soft = 1, Medium = 2, Hard = 3, VeryHard = 4 };
ENGINE_ENUM_NAMES(VibrationType, VerySoft, Soft, Medium, Hard, VeryHard)

}  // namespace norix
