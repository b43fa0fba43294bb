/*
 * Makes LoggerSettings known to the engine's type registry.
 */
#include "framework/core/LoggerSettings.h"

#include "engine/core/TypeRegistry.h"

namespace norix {

ENGINE_REGISTER_TYPE(LoggerSettings);

}  // namespace norix
