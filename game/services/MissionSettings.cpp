#include "game/services/MissionSettings.h"

namespace game {}  // namespace game
