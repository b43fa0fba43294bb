#include "game/enemies/EnemySpawnerSettings.h"

namespace game {}  // namespace game
