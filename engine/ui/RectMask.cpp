/*
 * Enters the mask component, which has no logic here, in the type registry.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::ui::RectMask);
