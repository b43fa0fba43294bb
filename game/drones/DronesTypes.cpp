/*
 * Fills the engine's type registry with the drone components and assets, each under a string name.
 * Each call ties one C++ class to the text that stands for it in files, so the two can change
 * apart: renaming a class leaves the files readable as long as its string stays the same. The
 * function has to run before anything looks one of these names up.
 */
#include "game/drones/DronesTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/drones/AmmunitionController.h"
#include "game/drones/AudioController.h"
#include "game/drones/CameraShake.h"
#include "game/drones/DroneCamera.h"
#include "game/drones/DroneSpawnerSettings.h"
#include "game/drones/ExplosionEffect.h"
#include "game/drones/Explosive.h"
#include "game/drones/InputJoystick.h"
#include "game/drones/InputWrapperSettings.h"
#include "game/drones/JoystickBase.h"
#include "game/drones/Pixelation.h"
#include "game/drones/VideoFeedNoise.h"
#include "game/drones/PropellerBlur.h"
#include "game/drones/PropellerMovement.h"
#include "game/drones/ScorchMark.h"
#include "game/drones/ScoutCameraInput.h"
#include "game/drones/ScoutDrone.h"
#include "game/drones/ScoutDroneOrbit.h"
#include "game/drones/StrikeDrone.h"
#include "game/drones/StrikeDroneSpawnPoint.h"

namespace game {

void RegisterDronesTypes() {
    engine::TypeRegistry::Register<AmmunitionController>("AmmunitionController");
    engine::TypeRegistry::Register<AudioController>("AudioController");
    engine::TypeRegistry::Register<CameraShake>("CameraShake");
    engine::TypeRegistry::Register<DroneCamera>("DroneCamera");
    // An asset rather than a component, registered through the same call.
    engine::TypeRegistry::Register<DroneSpawnerSettings>("DroneSpawnerSettings");
    engine::TypeRegistry::Register<ExplosionEffect>("ExplosionEffect");
    // Has no fields of its own, yet needs its name here so that a file can carry the marker.
    engine::TypeRegistry::Register<Explosive>("Explosive");
    engine::TypeRegistry::Register<InputJoystick>("InputJoystick");
    engine::TypeRegistry::Register<InputWrapperSettings>("InputWrapperSettings");
    // The base of InputJoystick has an entry of its own; the two names stand for separate types.
    engine::TypeRegistry::Register<JoystickBase>("JoystickBase");
    engine::TypeRegistry::Register<Pixelation>("Pixelation");
    engine::TypeRegistry::Register<VideoFeedNoise>("VideoFeedNoise");
    engine::TypeRegistry::Register<PropellerBlur>("PropellerBlur");
    engine::TypeRegistry::Register<PropellerMovement>("PropellerMovement");
    engine::TypeRegistry::Register<ScoutCameraInput>("ScoutCameraInput");
    engine::TypeRegistry::Register<ScorchMark>("ScorchMark");
    engine::TypeRegistry::Register<ScoutDrone>("ScoutDrone");
    engine::TypeRegistry::Register<ScoutDroneOrbit>("ScoutDroneOrbit");
    engine::TypeRegistry::Register<StrikeDrone>("StrikeDrone");
    engine::TypeRegistry::Register<StrikeDroneSpawnPoint>("StrikeDroneSpawnPoint");
}

}  // namespace game
