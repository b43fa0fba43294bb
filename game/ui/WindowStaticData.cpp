/*
 * Registers the catalogue's entry type with the engine's type registry.
 */
#include "game/ui/WindowStaticData.h"

#include "engine/core/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_TYPE(WindowStaticData);

}  // namespace game
