/*
 * Makes the save/load settings class known to the engine's type registry.
 */
#include "framework/persistence/SaveLoadSettings.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(norix::SaveLoadSettings);
