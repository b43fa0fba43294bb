/*
 * Registers the collision matrix asset type with the type registry.
 */
#include "engine/physics/CollisionMatrix.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER_TYPE(CollisionMatrix);

}  // namespace engine
