#include "game/drones/InputWrapperSettings.h"

namespace game {}  // namespace game
