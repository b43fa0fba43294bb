#pragma once
// Which turn rates an Acro pilot flies by: Classic turns by the stick sensitivities, the others
// by a rate curve per axis (rate, super rate, expo) whose numbers the set-up keeps.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

enum class RatesPreset : std::int32_t {
    None = 0,
    Classic = 1,
    Gentle = 2,
    Freestyle = 3,
    Race = 4
};
ENGINE_ENUM_NAMES(RatesPreset, None, Classic, Gentle, Freestyle, Race)

}  // namespace game
