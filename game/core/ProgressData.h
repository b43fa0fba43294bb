#pragma once
// The game's saved progress, stored as one JSON object (field names as keys, enumerations as
// numbers). Each field belongs to one service, which reads it at start-up and writes it back
// whenever the progress is saved. Zero in a field means the value was never chosen; the record
// of a first run is all zeros.

#include <cstdint>

#include "game/core/AmmunitionId.h"
#include "game/core/DroneId.h"
#include "game/core/MovementId.h"
#include "game/core/SetupBool.h"

namespace game {

struct ProgressData {
    std::int64_t PlayTimeSec = 0;
    game::DroneId DroneId = game::DroneId::None;
    game::AmmunitionId AmmunitionId = game::AmmunitionId::None;
    float CameraAngle = 0.0f;
    float FOV = 0.0f;
    SetupBool FPS = SetupBool::None;
    game::MovementId MovementId = game::MovementId::None;
    SetupBool PitchInversion = SetupBool::None;
    float YawSensitivity = 0.0f;
    float PitchSensitivity = 0.0f;
    float RollSensitivity = 0.0f;
    SetupBool Pixelation = SetupBool::None;
    SetupBool Camera4by3 = SetupBool::None;
    SetupBool Interference = SetupBool::None;

    template <class V>
    void Reflect(V& v) {
        v("PlayTimeSec", PlayTimeSec);
        v("DroneId", DroneId);
        v("AmmunitionId", AmmunitionId);
        v("CameraAngle", CameraAngle);
        v("FOV", FOV);
        v("FPS", FPS);
        v("MovementId", MovementId);
        v("PitchInversion", PitchInversion);
        v("YawSensitivity", YawSensitivity);
        v("PitchSensitivity", PitchSensitivity);
        v("RollSensitivity", RollSensitivity);
        v("Pixelation", Pixelation);
        v("Camera4by3", Camera4by3);
        v("Interference", Interference);
    }

    bool operator==(const ProgressData&) const = default;
};

}  // namespace game
