/*
 * Binds the name "Terrain" to its component class in the type registry.
 */
#include "engine/scene/SceneTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/Terrain.h"

namespace engine {

void RegisterSceneTypes() {
    TypeRegistry::Register<Terrain>("Terrain");
}

}  // namespace engine
