#include "game/services/DroneSetupSettings.h"

namespace game {}  // namespace game
