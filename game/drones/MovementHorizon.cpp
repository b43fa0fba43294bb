#include "game/drones/MovementHorizon.h"

#include <algorithm>

namespace game {

float MovementHorizon::RateShare(float deflection) const {
    const float from = std::clamp(StaticData().HorizonTransition, 0.0f, 0.99f);
    const float t = std::clamp((deflection - from) / (1.0f - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);  // smooth both ways, so the stick has no step in it
}

}  // namespace game
