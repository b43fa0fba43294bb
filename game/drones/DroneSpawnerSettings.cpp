#include "game/drones/DroneSpawnerSettings.h"

namespace game {}  // namespace game
