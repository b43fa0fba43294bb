/*
 * Registers the scene loader's settings type with the engine's type registry.
 */
#include "framework/states/SceneLoaderSettings.h"

#include "engine/core/TypeRegistry.h"

namespace norix {

ENGINE_REGISTER_TYPE(SceneLoaderSettings);

}  // namespace norix
