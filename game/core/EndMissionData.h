#pragma once
// The analytics payload of a mission's end, sent as the event "EndMissionData" when the player
// leaves the battlefield: which mission on which difficulty, how it stood (Accomplished,
// Failed, or Active for one left unfinished), how many strike drones ended and how many
// enemies were hit. Beside "StartMissionData" it gives the win rate and drones per mission.

#include <string>

namespace game {

struct EndMissionData {
    std::string MissionName;
    std::string GameDifficulty;
    std::string MissionStatus;
    int DronesUsed = 0;
    int EnemiesHit = 0;

    template <class V>
    void Reflect(V& v) {
        v("MissionName", MissionName);
        v("GameDifficulty", GameDifficulty);
        v("MissionStatus", MissionStatus);
        v("DronesUsed", DronesUsed);
        v("EnemiesHit", EnemiesHit);
    }
};

}  // namespace game
