#include "game/core/CoreTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/MissionSceneBehaviour.h"
#include "game/core/ProjectBehaviour.h"

namespace game {

void RegisterCoreTypes() {
    ::engine::TypeRegistry::Register<::game::MissionSceneBehaviour>("MissionSceneBehaviour");
    ::engine::TypeRegistry::Register<::game::ProjectBehaviour>("ProjectBehaviour");
}

}  // namespace game
