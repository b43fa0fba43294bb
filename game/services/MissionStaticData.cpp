/*
 * Registers MissionStaticData with the engine's type registry; the fields are in its header.
 */
#include "game/services/MissionStaticData.h"

#include "engine/core/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_TYPE(MissionStaticData);

}  // namespace game
