#include "game/services/AmmunitionStaticData.h"

namespace game {}  // namespace game
