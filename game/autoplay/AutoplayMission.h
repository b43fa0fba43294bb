#pragma once
// One mission for the autoplay pilot: the battlefield's scene, the difficulty to choose and the
// outcome to play for; and what came of it.

#include <string>

#include "game/core/GameDifficultyId.h"
#include "game/core/MissionStatus.h"

namespace game {

enum class AutoplayGoal { Win, Lose };

struct AutoplayMission {
    std::string scene = "DevPolygon";  // empty: the pilot picks the next battlefield
    GameDifficultyId difficulty = GameDifficultyId::Easy;
    AutoplayGoal goal = AutoplayGoal::Win;
};

struct AutoplayResult {
    AutoplayMission mission;
    MissionStatus outcome = MissionStatus::Active;  // Active: the pilot gave up (time limit)
    bool noMission = false;                         // the scene is no mission of the catalogue
    bool noEnemies = false;                         // won without a fight: nothing to hit
    double seconds = 0.0;                           // game time from the mission's start to its end
    int launched = 0;
    int hits = 0;

    // The outcome the mission was played for.
    bool AsAsked() const {
        return !noMission &&
               outcome == (mission.goal == AutoplayGoal::Win ? MissionStatus::Accomplished
                                                             : MissionStatus::Failed);
    }
    // "Mission DevPolygon Accomplished on Easy in 81.3 s, 4 drones launched, 4 hits".
    std::string Summary() const;
};

}  // namespace game
