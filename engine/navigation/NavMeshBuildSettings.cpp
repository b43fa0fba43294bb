#include "engine/navigation/NavMeshBuildSettings.h"

namespace engine {}  // namespace engine
