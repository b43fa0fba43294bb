#pragma once
// The player's drone set-up as every part of the game reads it, the settings asset with the
// set-up defaults and gameplay thresholds, and the drone, warhead and flight-mode catalogues.
// The set-up window and the menu's settings area change it; it is saved with the progress.

#include "framework/core/IProjectService.h"
#include "game/core/AmmunitionId.h"
#include "game/core/DroneId.h"
#include "game/core/DroneSetup.h"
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

    virtual const DroneSetup& GetSetup() const = 0;
    // Takes the values of `group` from `values` and leaves the others. Stored as given: the
    // window and the settings area offer only valid values.
    virtual void SetSetup(SetupGroup group, const DroneSetup& values) = 0;

    // One value each, read from GetSetup.
    game::DroneId GetDroneId() const { return GetSetup().DroneId; }
    game::AmmunitionId GetAmmunitionId() const { return GetSetup().AmmunitionId; }
    float CameraAngle() const { return GetSetup().CameraAngle; }
    float FOV() const { return GetSetup().FOV; }
    SetupBool FPS() const { return GetSetup().FPS; }
    game::MovementId GetMovementId() const { return GetSetup().MovementId; }
    SetupBool PitchInversion() const { return GetSetup().PitchInversion; }
    float YawSensitivity() const { return GetSetup().YawSensitivity; }
    float PitchSensitivity() const { return GetSetup().PitchSensitivity; }
    float RollSensitivity() const { return GetSetup().RollSensitivity; }
    SetupBool Pixelation() const { return GetSetup().Pixelation; }
    SetupBool Camera4by3() const { return GetSetup().Camera4by3; }
    SetupBool Interference() const { return GetSetup().Interference; }

    // One group each, through SetSetup.
    void SetDroneSettings(game::DroneId droneId, game::AmmunitionId ammunitionId, float cameraAngle,
                          float fov, SetupBool fps) {
        DroneSetup values = GetSetup();
        values.DroneId = droneId;
        values.AmmunitionId = ammunitionId;
        values.CameraAngle = cameraAngle;
        values.FOV = fov;
        values.FPS = fps;
        SetSetup(SetupGroup::Drone, values);
    }
    void SetMovementSettings(game::MovementId movementId, SetupBool pitchInversion,
                             float yawSensitivity, float pitchSensitivity, float rollSensitivity) {
        DroneSetup values = GetSetup();
        values.MovementId = movementId;
        values.PitchInversion = pitchInversion;
        values.YawSensitivity = yawSensitivity;
        values.PitchSensitivity = pitchSensitivity;
        values.RollSensitivity = rollSensitivity;
        SetSetup(SetupGroup::Movement, values);
    }
    void SetVisualSettings(SetupBool pixelation, SetupBool camera4by3, SetupBool interference) {
        DroneSetup values = GetSetup();
        values.Pixelation = pixelation;
        values.Camera4by3 = camera4by3;
        values.Interference = interference;
        SetSetup(SetupGroup::Visual, values);
    }

    // None after an error line when the catalogue has no entry for `id`.
    virtual const DroneStaticData* GetStaticData(game::DroneId id) = 0;
    virtual const AmmunitionStaticData* GetStaticData(game::AmmunitionId id) = 0;
    virtual const MovementStaticData* GetStaticData(game::MovementId id) = 0;
};

}  // namespace game
