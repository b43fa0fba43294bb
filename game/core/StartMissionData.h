#pragma once
// The analytics payload of a mission start: the names of the mission and of the difficulty
// selected for it, sent as the event "StartMissionData".

#include <string>

namespace game {

struct StartMissionData {
    std::string MissionName;
    std::string GameDifficulty;

    template <class V>
    void Reflect(V& v) {
        v("MissionName", MissionName);
        v("GameDifficulty", GameDifficulty);
    }
};

}  // namespace game
