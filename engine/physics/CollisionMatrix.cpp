#include "engine/physics/CollisionMatrix.h"

namespace engine {}  // namespace engine
