#include "game/services/GameDifficultySettings.h"

namespace game {}  // namespace game
