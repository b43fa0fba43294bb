#include "game/services/DroneStaticData.h"

namespace game {}  // namespace game
