#include "game/core/MissionSceneBehaviour.h"

#include "engine/core/TypeRegistry.h"

namespace game {

ENGINE_REGISTER_TYPE(MissionSceneBehaviour);

}  // namespace game
