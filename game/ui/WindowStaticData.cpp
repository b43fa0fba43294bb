#include "game/ui/WindowStaticData.h"

namespace game {}  // namespace game
