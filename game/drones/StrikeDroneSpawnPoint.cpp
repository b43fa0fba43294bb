#include "game/drones/StrikeDroneSpawnPoint.h"

namespace game {}  // namespace game
