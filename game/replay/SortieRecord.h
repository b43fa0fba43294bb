#pragma once
// One recorded sortie as it is kept in memory and on disk: the mission, its difficulty, the
// drone set-up, the random seed and the frame the mission was played on, then per physics step
// the four axes the flight model flew by, the presses that changed the game, and how it ended.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/DroneSetup.h"
#include "game/core/GameDifficultyId.h"
#include "game/core/MissionId.h"
#include "game/core/MissionStatus.h"

namespace game {

// The player's set-up as the drone set-up service holds it; a replay file writes its fields in
// their stored order.
using SetupSnapshot = DroneSetup;

// The flight axes of one physics step, as the flight model read them.
struct StepAxes {
    std::int64_t step = 0;  // physics steps since the mission scene began
    float throttle = 0.0f;
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
};

// AddDrone: the HUD's extra-drone button; AddDroneAfterFailure: that of the failure window.
// The rewarded ad such a press opens ends outside the game's clock (the player watches, closes
// it, or it fails), so its outcome is recorded as a press of its own: a replay shows no ad and
// grants the drone on the step it was granted.
enum class SortiePressKind : std::int32_t {
    Launch = 1,
    AddDrone = 2,
    AddDroneAfterFailure = 3,
    EndMission = 4,
    Setup = 5,
    AddDroneRewarded = 6,
    AddDroneAfterFailureRewarded = 7,
    AddDroneAfterFailureAdFailed = 8,
};

struct SortiePress {
    // Frames since the mission scene began, counting the frame of the press when it came inside
    // a frame (the interface's pointer events) and the frame before it when it came between two.
    std::int64_t frame = 0;
    std::int64_t step = 0;  // physics steps since the mission scene began
    bool inFrame = false;
    SortiePressKind kind = SortiePressKind::Launch;
    bool showAd = false;  // EndMission: whether the end offered an interstitial
    SetupSnapshot setup;  // Setup: the set-up applied
};

struct SortieRecord {
    static constexpr int kFormatVersion = 2;

    std::string gameVersion;
    int formatVersion = kFormatVersion;
    MissionId mission = MissionId::None;
    GameDifficultyId difficulty = GameDifficultyId::None;
    SetupSnapshot setup;         // as the mission was played
    std::uint64_t seed = 0;      // of the random service, set as the mission was played
    std::string flight;          // FlightFingerprint of the assets it was flown with; may be empty
    float frameTime = 0.0f;      // the run's frame length (0: a windowed, wall-clock run)
    std::int64_t playFrame = 0;  // frames of the run before the mission was played
    // Played by the boot for a run started in the mission's scene, named here; else from the
    // menu.
    std::string launchScene;
    std::int64_t beganFrame = 0;  // frames of the run before the mission scene began (for a
                                  // reader: a replay's boot may take another number of frames)
    // The game time every frame since the mission scene began lasted, in order: a windowed
    // run's frames follow the wall clock and a pause stops the clock, so a replay steps them
    // again as they were.
    std::vector<float> frameLengths;
    std::vector<StepAxes> axes;        // in step order
    std::vector<SortiePress> presses;  // in frame order
    // How it ended: frames and steps the mission scene lasted, its last status, hits scored.
    std::int64_t endFrame = 0;
    std::int64_t endStep = 0;
    MissionStatus result = MissionStatus::Active;
    int hits = 0;
};

}  // namespace game
