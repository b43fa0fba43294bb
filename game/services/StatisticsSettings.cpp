#include "game/services/StatisticsSettings.h"

namespace game {}  // namespace game
