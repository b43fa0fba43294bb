#pragma once
// What the stand-in scene services of a mission were asked, in order: "SpawnScoutDrone",
// "SpawnEnemies", each followed by " ui" when the scene had its UI canvas then and " curtain"
// while the loading curtain was opaque.

#include <string>
#include <vector>

namespace game::testing {

class StandInJournal {
public:
    StandInJournal() = delete;

    static std::vector<std::string>& Entries();
    // Adds `call` with what the scene looks like now.
    static void Record(std::string call);
};

}  // namespace game::testing
