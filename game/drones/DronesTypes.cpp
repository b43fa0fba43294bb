#include "game/drones/DronesTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/drones/AmmunitionController.h"
#include "game/drones/AudioController.h"
#include "game/drones/DroneCamera.h"
#include "game/drones/DroneSpawnerSettings.h"
#include "game/drones/ExplosionEffect.h"
#include "game/drones/Explosive.h"
#include "game/drones/InputJoystick.h"
#include "game/drones/InputWrapperSettings.h"
#include "game/drones/JoystickBase.h"
#include "game/drones/Pixelation.h"
#include "game/drones/PropellerMovement.h"
#include "game/drones/ScoutCameraInput.h"
#include "game/drones/ScoutDrone.h"
#include "game/drones/StrikeDrone.h"
#include "game/drones/StrikeDroneSpawnPoint.h"

namespace game {

void RegisterDronesTypes() {
    ::engine::TypeRegistry::Register<::game::AmmunitionController>("AmmunitionController");
    ::engine::TypeRegistry::Register<::game::AudioController>("AudioController");
    ::engine::TypeRegistry::Register<::game::DroneCamera>("DroneCamera");
    ::engine::TypeRegistry::Register<::game::DroneSpawnerSettings>("DroneSpawnerSettings");
    ::engine::TypeRegistry::Register<::game::ExplosionEffect>("ExplosionEffect");
    ::engine::TypeRegistry::Register<::game::Explosive>("Explosive");
    ::engine::TypeRegistry::Register<::game::InputJoystick>("InputJoystick");
    ::engine::TypeRegistry::Register<::game::InputWrapperSettings>("InputWrapperSettings");
    ::engine::TypeRegistry::Register<::game::JoystickBase>("JoystickBase");
    ::engine::TypeRegistry::Register<::game::Pixelation>("Pixelation");
    ::engine::TypeRegistry::Register<::game::PropellerMovement>("PropellerMovement");
    ::engine::TypeRegistry::Register<::game::ScoutCameraInput>("ScoutCameraInput");
    ::engine::TypeRegistry::Register<::game::ScoutDrone>("ScoutDrone");
    ::engine::TypeRegistry::Register<::game::StrikeDrone>("StrikeDrone");
    ::engine::TypeRegistry::Register<::game::StrikeDroneSpawnPoint>("StrikeDroneSpawnPoint");
}

}  // namespace game
