/*
 * Binds two behaviour classes to string names in the engine's type registry.
 */
#include "game/core/CoreTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/MissionSceneBehaviour.h"
#include "game/core/ProjectBehaviour.h"

namespace game {

void RegisterCoreTypes() {
    // Files use these strings, so they must stay when a class is renamed.
    engine::TypeRegistry::Register<MissionSceneBehaviour>("MissionSceneBehaviour");
    engine::TypeRegistry::Register<ProjectBehaviour>("ProjectBehaviour");
}

}  // namespace game
