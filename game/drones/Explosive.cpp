#include "game/drones/Explosive.h"

namespace game {}  // namespace game
