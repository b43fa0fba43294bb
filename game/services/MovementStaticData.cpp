#include "game/services/MovementStaticData.h"

namespace game {}  // namespace game
