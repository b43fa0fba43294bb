/*
 * Registers the runner's settings type with the engine's type registry.
 */
#include "framework/states/CoroutineRunnerSettings.h"

#include "engine/core/TypeRegistry.h"

namespace norix {

ENGINE_REGISTER_TYPE(CoroutineRunnerSettings);

}  // namespace norix
