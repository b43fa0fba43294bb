#include "engine/navigation/NavMeshSurface.h"

namespace engine {}  // namespace engine
