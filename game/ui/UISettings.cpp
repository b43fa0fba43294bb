/*
 * Registers the settings asset with the engine's type registry.
 */
#include "game/ui/UISettings.h"

#include "engine/core/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_TYPE(UISettings);

}  // namespace game
