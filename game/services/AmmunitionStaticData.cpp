/*
 * Registers AmmunitionStaticData with the engine's type registry; the fields are in its header.
 */
#include "game/services/AmmunitionStaticData.h"

#include "engine/core/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_TYPE(AmmunitionStaticData);

}  // namespace game
