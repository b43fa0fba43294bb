/*
 * Registers the marker component with the engine's type registry.
 */
#include "framework/core/BootstrapEditorWrapper.h"

#include "engine/core/TypeRegistry.h"

namespace norix {

ENGINE_REGISTER_TYPE(BootstrapEditorWrapper);

}  // namespace norix
