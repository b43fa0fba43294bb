#pragma once
// The windows a test can open in a mission, read from the game's window static data, and the
// real mission scene for a booted game that would otherwise play a stand-in.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/EnumNames.h"
#include "game/core/WindowId.h"
#include "tests/game/support/BootedGame.h"

namespace game::testing {

// Every window with static data, except those that live in the menu or open with a drone.
inline std::vector<WindowId> MissionWindows() {
    std::vector<WindowId> ids;
    const auto folder = RealAssets() / "Resources" / "Services" / "WindowStaticData";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path());
        const auto json = nlohmann::json::parse(in);
        const auto id = engine::EnumFromString<WindowId>(json.value("WindowId", std::string()));
        EXPECT_TRUE(id.has_value()) << entry.path();
        if (id && *id != WindowId::MenuWindow && *id != WindowId::GameDifficultyWindow &&
            *id != WindowId::CalibrationWindow && *id != WindowId::ControlsWindow &&
            *id != WindowId::ScoutDroneHud && *id != WindowId::StrikeDroneHud) {
            ids.push_back(*id);
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

inline void UseRealDevPolygon(const std::filesystem::path& assets) {
    std::filesystem::copy_file(RealAssets() / "Scenes" / "DevPolygon.json",
                               assets / "Scenes" / "DevPolygon.json",
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace game::testing
