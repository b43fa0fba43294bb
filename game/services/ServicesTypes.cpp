/*
 * Binds the asset classes of the game's services to the text names under which the type registry
 * knows them.
 */
#include "game/services/ServicesTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/services/AmmunitionStaticData.h"
#include "game/services/ControllerSettings.h"
#include "game/services/DroneSetupSettings.h"
#include "game/services/DroneStaticData.h"
#include "game/services/GameDifficultySettings.h"
#include "game/services/GameDifficultyStaticData.h"
#include "game/services/MissionSettings.h"
#include "game/services/MissionStaticData.h"
#include "game/services/MovementStaticData.h"
#include "game/services/StatisticsSettings.h"

namespace game {

// Each name is a string literal independent of the class name, so renaming a class leaves it
// unchanged, while editing the literal breaks files that still use the old name. A further asset
// type that files refer to by name needs its own line here and its header included above.
void RegisterServicesTypes() {
    engine::TypeRegistry::Register<AmmunitionStaticData>("AmmunitionStaticData");
    engine::TypeRegistry::Register<DroneSetupSettings>("DroneSetupSettings");
    engine::TypeRegistry::Register<DroneStaticData>("DroneStaticData");
    engine::TypeRegistry::Register<GameDifficultySettings>("GameDifficultySettings");
    engine::TypeRegistry::Register<GameDifficultyStaticData>("GameDifficultyStaticData");
    engine::TypeRegistry::Register<MissionSettings>("MissionSettings");
    engine::TypeRegistry::Register<MissionStaticData>("MissionStaticData");
    engine::TypeRegistry::Register<MovementStaticData>("MovementStaticData");
    engine::TypeRegistry::Register<StatisticsSettings>("StatisticsSettings");
    engine::TypeRegistry::Register<ControllerSettings>("ControllerSettings");
}

}  // namespace game
