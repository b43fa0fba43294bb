#pragma once
// The mixer groups whose volume the player sets; a member's name is also the name of the
// mixer's exposed volume parameter.

#include "engine/core/EnumNames.h"

namespace norix {

enum class AudioMixerType { Master = 0, Music = 1, SoundFx = 2, UI = 3 };
ENGINE_ENUM_NAMES(AudioMixerType, Master, Music, SoundFx, UI)

}  // namespace norix
