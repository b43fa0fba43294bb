/*
 * Turns a mission's result into one line of text, testing for a missing mission first because such
 * a result also has the outcome Active.
 */
#include "game/autoplay/AutoplayMission.h"

#include <fmt/format.h>

#include "engine/core/EnumNames.h"

namespace game {

namespace {
// Only 1 takes the singular; zero takes the plural, as in "0 hits".
std::string Counted(int count, std::string_view one, std::string_view many) {
    return fmt::format("{} {}", count, count == 1 ? one : many);
}
}  // namespace

std::string AutoplayResult::Summary() const {
    const std::string difficulty(engine::EnumToString(mission.difficulty));
    if (noMission) {
        return fmt::format("Scene {} holds no mission: nothing to play", mission.scene);
    }
    const std::string drones = Counted(launched, "drone launched", "drones launched");
    const std::string struck = Counted(hits, "hit", "hits");
    // Active here means the pilot stopped before the game decided, so the line says Unfinished
    // instead of the status name.
    if (outcome == MissionStatus::Active) {
        return fmt::format("Mission {} Unfinished on {} after {:.1f} s (game time limit), {}, {}",
                           mission.scene, difficulty, seconds, drones, struck);
    }
    std::string line =
        fmt::format("Mission {} {} on {} in {:.1f} s, {}, {}", mission.scene,
                    engine::EnumToString(outcome), difficulty, seconds, drones, struck);
    if (noEnemies) {
        line += " (no enemies on the battlefield)";
    }
    return line;
}

}  // namespace game
