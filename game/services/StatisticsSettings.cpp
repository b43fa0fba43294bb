/*
 * Registers the statistics settings asset with the engine's type registry.
 */
#include "game/services/StatisticsSettings.h"

#include "engine/core/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_TYPE(StatisticsSettings);

}  // namespace game
