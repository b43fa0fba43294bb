/*
 * Registers the bake settings type by name; its fields are in the header.
 */
#include "engine/navigation/NavMeshBuildSettings.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_TYPE(NavMeshBuildSettings);

}  // namespace engine
