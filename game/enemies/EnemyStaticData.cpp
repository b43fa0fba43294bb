#include "game/enemies/EnemyStaticData.h"

namespace game {}  // namespace game
