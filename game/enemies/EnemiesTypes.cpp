/*
 * Enters the enemies components and data types in the engine's type registry, each under a text
 * name. The single function keeps no state; it makes one Register call per type.
 */
#include "game/enemies/EnemiesTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/enemies/AttachedEffect.h"
#include "game/enemies/EnemySpawnPoint.h"
#include "game/enemies/EnemySpawnerSettings.h"
#include "game/enemies/EnemyStaticData.h"
#include "game/enemies/SquadWalk.h"
#include "game/enemies/SyncVehicleLOD.h"
#include "game/enemies/TurretTraverse.h"
#include "game/enemies/VehicleController.h"
#include "game/enemies/VehicleDestroyed.h"
#include "game/enemies/VehicleSound.h"
#include "game/enemies/WheelSpin.h"

namespace game {

// The string is the key, independent of the C++ class name. A class can be renamed while its
// string stays, but changing a string breaks the files that use it. A new type needs its include
// and a line here.
void RegisterEnemiesTypes() {
    engine::TypeRegistry::Register<AttachedEffect>("AttachedEffect");
    engine::TypeRegistry::Register<EnemySpawnPoint>("EnemySpawnPoint");
    engine::TypeRegistry::Register<EnemySpawnerSettings>("EnemySpawnerSettings");
    engine::TypeRegistry::Register<EnemyStaticData>("EnemyStaticData");
    engine::TypeRegistry::Register<SquadWalk>("SquadWalk");
    engine::TypeRegistry::Register<SyncVehicleLOD>("SyncVehicleLOD");
    engine::TypeRegistry::Register<TurretTraverse>("TurretTraverse");
    engine::TypeRegistry::Register<VehicleController>("VehicleController");
    engine::TypeRegistry::Register<VehicleSound>("VehicleSound");
    engine::TypeRegistry::Register<VehicleDestroyed>("VehicleDestroyed");
    engine::TypeRegistry::Register<WheelSpin>("WheelSpin");
}

}  // namespace game
