#pragma once
// The replay file: text lines, one fact a line, every float as the eight hexadecimal digits of
// its bits so a replay flies by exactly the values recorded.
//
//   sortie-replay <format version> <game version>
//   mission <id> <name>
//   difficulty <id> <name>
//   setup <every set-up field, in DroneSetup's order>
//                                            (one line; enums as numbers, floats as bits)
//   seed <random service seed, decimal>
//   dt <frame length bits>                   (00000000 for a wall-clock run)
//   play <frames of the run before the mission was played> menu | launch <scene>
//   began <frames of the run before the mission scene began>
//   a <step> <throttle> <yaw> <pitch> <roll> (a physics step the flight model read the axes)
//   (a press "in" a frame came in that frame's updates, "after" one between it and the next)
//   press <frame> <step> in|after launch | add-drone | add-drone-after-failure | end <0|1
//   interstitial>
//         | setup <the set-up fields>
//   end <frames> <steps> <Active|Accomplished|Failed> <hits>
//
// Steps and frames count from the mission scene's start. A file of another format version or
// game version is refused: the flight it describes may no longer be the one this game flies.

#include <filesystem>
#include <optional>
#include <string>

#include "game/replay/SortieRecord.h"

namespace game {

struct ReplayLoad {
    std::optional<SortieRecord> record;
    std::string error;  // why the file was refused, when it was
};

class ReplayFile {
public:
    ReplayFile() = delete;

    static std::string Format(const SortieRecord& record);
    // Refuses another format or game version than `gameVersion`, and any damaged line.
    static ReplayLoad Parse(const std::string& text, std::string_view gameVersion);
    static ReplayLoad Read(const std::filesystem::path& path, std::string_view gameVersion);
    static bool Write(const SortieRecord& record, const std::filesystem::path& path);
};

}  // namespace game
