#pragma once
// The player's drone set-up as every part of the game reads it, the settings asset with the
// set-up defaults and gameplay thresholds, and the drone, warhead and flight-mode catalogues.
// The set-up window and the menu's settings area change it; it is saved with the progress.

#include "framework/core/IProjectService.h"
#include "game/core/AmmunitionId.h"
#include "game/core/DroneId.h"
#include "game/core/MovementId.h"
#include "game/core/SetupBool.h"

namespace game {

class DroneSetupSettings;
class DroneStaticData;
class AmmunitionStaticData;
class MovementStaticData;

class IDroneSetupService : public virtual norix::IProjectService {
public:
    virtual const DroneSetupSettings& GetDroneSetupSettings() const = 0;

    virtual game::DroneId GetDroneId() const = 0;
    virtual game::AmmunitionId GetAmmunitionId() const = 0;
    virtual float CameraAngle() const = 0;
    virtual float FOV() const = 0;
    virtual SetupBool FPS() const = 0;
    virtual game::MovementId GetMovementId() const = 0;
    virtual SetupBool PitchInversion() const = 0;
    virtual float YawSensitivity() const = 0;
    virtual float PitchSensitivity() const = 0;
    virtual float RollSensitivity() const = 0;
    virtual SetupBool Pixelation() const = 0;
    virtual SetupBool Camera4by3() const = 0;
    virtual SetupBool Interference() const = 0;

    // Stored as given: the window and the settings area offer only valid values.
    virtual void SetDroneSettings(game::DroneId droneId, game::AmmunitionId ammunitionId,
                                  float cameraAngle, float fov, SetupBool fps) = 0;
    virtual void SetMovementSettings(game::MovementId movementId, SetupBool pitchInversion,
                                     float yawSensitivity, float pitchSensitivity,
                                     float rollSensitivity) = 0;
    virtual void SetVisualSettings(SetupBool pixelation, SetupBool camera4by3,
                                   SetupBool interference) = 0;

    // None after an error line when the catalogue has no entry for `id`.
    virtual const DroneStaticData* GetStaticData(game::DroneId id) = 0;
    virtual const AmmunitionStaticData* GetStaticData(game::AmmunitionId id) = 0;
    virtual const MovementStaticData* GetStaticData(game::MovementId id) = 0;
};

}  // namespace game
