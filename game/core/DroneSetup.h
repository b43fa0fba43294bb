#pragma once
// The player's drone set-up as one record: the values the progress stores, the settings default,
// the service holds, the set-up window and the menu's settings area edit and a replay restores.
// GAME_DRONE_SETUP_FIELDS lists every value once; a new setting is one line there (plus its
// widget in the layout that edits it and the translations of its texts).

#include "game/core/AmmunitionId.h"
#include "game/core/DroneId.h"
#include "game/core/MovementId.h"
#include "game/core/RatesPreset.h"
#include "game/core/SetupBool.h"

// X(member and stored name, type, first-run default, group, widget field).
// The order is the stored order of the progress record and of a replay's set-up line. The group
// says which screen edits the value: Drone and Movement the set-up window (an enumeration on a
// carousel, a number on a slider), Visual a switch of the settings area, Rates the Acro rate
// curves, which the set-up window fills from the chosen preset. The widget field is the name that
// screen's layout binds the widget to. Values added later go last, so an older record (or build)
// reads the values it knows where they always were.
#define GAME_DRONE_SETUP_FIELDS(X)                                                               \
    X(DroneId, game::DroneId, game::DroneId::Kamikaze, Drone, "_droneCarousel")                  \
    X(AmmunitionId, game::AmmunitionId, game::AmmunitionId::PG7VS, Drone, "_ammunitionCarousel") \
    X(CameraAngle, float, 0.0f, Drone, "_cameraAngleSlider")                                     \
    X(FOV, float, 60.0f, Drone, "_fovSlider")                                                    \
    X(FPS, game::SetupBool, game::SetupBool::Off, Drone, "_fpsCarousel")                         \
    X(MovementId, game::MovementId, game::MovementId::Casual, Movement, "_movementCarousel")     \
    X(PitchInversion, game::SetupBool, game::SetupBool::On, Movement, "_pitchInversionCarausel") \
    X(YawSensitivity, float, 1.5f, Movement, "_yawSensitivitySlider")                            \
    X(PitchSensitivity, float, 1.5f, Movement, "_pitchSensitivitySlider")                        \
    X(RollSensitivity, float, 1.5f, Movement, "_rollSensitivitySlider")                          \
    X(Pixelation, game::SetupBool, game::SetupBool::Off, Visual, "_pixelation")                  \
    X(Camera4by3, game::SetupBool, game::SetupBool::Off, Visual, "_camera4by3")                  \
    X(Interference, game::SetupBool, game::SetupBool::On, Visual, "_interference")               \
    X(RatesPreset, game::RatesPreset, game::RatesPreset::Classic, Movement, "_ratesCarousel")    \
    X(RollRate, float, 0.0f, Rates, "")                                                          \
    X(RollSuperRate, float, 0.0f, Rates, "")                                                     \
    X(RollExpo, float, 0.0f, Rates, "")                                                          \
    X(PitchRate, float, 0.0f, Rates, "")                                                         \
    X(PitchSuperRate, float, 0.0f, Rates, "")                                                    \
    X(PitchExpo, float, 0.0f, Rates, "")                                                         \
    X(YawRate, float, 0.0f, Rates, "")                                                           \
    X(YawSuperRate, float, 0.0f, Rates, "")                                                      \
    X(YawExpo, float, 0.0f, Rates, "")

namespace game {

// The values one setter of the set-up service changes together.
enum class SetupGroup { Drone, Movement, Visual, Rates };

// Zero in a value means never chosen: a zeroed record is a first run's.
struct DroneSetup {
#define GAME_DRONE_SETUP_MEMBER(name, type, firstRun, group, widget) type name{};
    GAME_DRONE_SETUP_FIELDS(GAME_DRONE_SETUP_MEMBER)
#undef GAME_DRONE_SETUP_MEMBER

    template <class V>
    void Reflect(V& v) {
#define GAME_DRONE_SETUP_REFLECT(name, type, firstRun, group, widget) v(#name, name);
        GAME_DRONE_SETUP_FIELDS(GAME_DRONE_SETUP_REFLECT)
#undef GAME_DRONE_SETUP_REFLECT
    }

    bool operator==(const DroneSetup&) const = default;
};

}  // namespace game
