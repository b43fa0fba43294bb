#include "game/enemies/EnemiesTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/enemies/EnemySpawnPoint.h"
#include "game/enemies/EnemySpawnerSettings.h"
#include "game/enemies/EnemyStaticData.h"
#include "game/enemies/SyncVehicleLOD.h"
#include "game/enemies/VehicleController.h"
#include "game/enemies/VehicleDestroyed.h"

namespace game {

void RegisterEnemiesTypes() {
    ::engine::TypeRegistry::Register<::game::EnemySpawnPoint>("EnemySpawnPoint");
    ::engine::TypeRegistry::Register<::game::EnemySpawnerSettings>("EnemySpawnerSettings");
    ::engine::TypeRegistry::Register<::game::EnemyStaticData>("EnemyStaticData");
    ::engine::TypeRegistry::Register<::game::SyncVehicleLOD>("SyncVehicleLOD");
    ::engine::TypeRegistry::Register<::game::VehicleController>("VehicleController");
    ::engine::TypeRegistry::Register<::game::VehicleDestroyed>("VehicleDestroyed");
}

}  // namespace game
