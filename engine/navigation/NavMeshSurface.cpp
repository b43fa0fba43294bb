/*
 * Registers the NavMeshSurface component with the engine's type registry.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_TYPE(NavMeshSurface);

}  // namespace engine
