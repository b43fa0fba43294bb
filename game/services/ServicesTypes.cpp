#include "game/services/ServicesTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/services/AmmunitionStaticData.h"
#include "game/services/DroneSetupSettings.h"
#include "game/services/DroneStaticData.h"
#include "game/services/GameDifficultySettings.h"
#include "game/services/GameDifficultyStaticData.h"
#include "game/services/MissionSettings.h"
#include "game/services/MissionStaticData.h"
#include "game/services/MovementStaticData.h"
#include "game/services/StatisticsSettings.h"

namespace game {

void RegisterServicesTypes() {
    ::engine::TypeRegistry::Register<::game::AmmunitionStaticData>("AmmunitionStaticData");
    ::engine::TypeRegistry::Register<::game::DroneSetupSettings>("DroneSetupSettings");
    ::engine::TypeRegistry::Register<::game::DroneStaticData>("DroneStaticData");
    ::engine::TypeRegistry::Register<::game::GameDifficultySettings>("GameDifficultySettings");
    ::engine::TypeRegistry::Register<::game::GameDifficultyStaticData>("GameDifficultyStaticData");
    ::engine::TypeRegistry::Register<::game::MissionSettings>("MissionSettings");
    ::engine::TypeRegistry::Register<::game::MissionStaticData>("MissionStaticData");
    ::engine::TypeRegistry::Register<::game::MovementStaticData>("MovementStaticData");
    ::engine::TypeRegistry::Register<::game::StatisticsSettings>("StatisticsSettings");
}

}  // namespace game
