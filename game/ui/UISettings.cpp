#include "game/ui/UISettings.h"

namespace game {}  // namespace game
