/*
 * Makes the master settings asset type known to the engine's type registry.
 */
#include "framework/core/NorixSettings.h"

#include "engine/core/TypeRegistry.h"

namespace norix {

ENGINE_REGISTER_TYPE(NorixSettings);

}  // namespace norix
