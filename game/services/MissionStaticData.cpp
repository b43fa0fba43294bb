#include "game/services/MissionStaticData.h"

namespace game {}  // namespace game
