#include "game/services/GameDifficultyStaticData.h"

namespace game {}  // namespace game
