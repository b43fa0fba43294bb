#pragma once
// The game booted headless with its real windows, taken into a mission scene whose spawner
// counts the drones granted, with the UI test driver, the ad network's manager and a stand-in
// for the desktop's address opener at hand.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/UrlOpener.h"
#include "engine/sdk/AdManager.h"
#include "engine/sdk/SdkModule.h"
#include "framework/core/Service.h"
#include "game/core/GameDifficultyId.h"
#include "game/core/IGameDifficultyService.h"
#include "game/core/IMissionService.h"
#include "game/core/IUIService.h"
#include "tests/game/ui/MenuGame.h"
#include "tests/game/ui/ResultsSceneBehaviour.h"
#include "tests/support/TempDir.h"

namespace game::testing {

using Strings = std::vector<std::string>;

// Switches one ad format of the local ad network off in the copied assets.
inline void DisableAdFormat(const std::filesystem::path& assets, std::string_view format) {
    const auto file = assets / "Sdk" / "ads.json";
    std::ifstream in(file);
    auto config = nlohmann::json::parse(in);
    config[std::string(format)]["enabled"] = false;
    std::ofstream(file, std::ios::trunc) << config.dump(2);
}

// Sets translations of the copied assets (replacing a key's text when it is there already).
inline void SetTranslations(const std::filesystem::path& assets, std::string_view language,
                            const std::vector<std::pair<std::string, std::string>>& texts) {
    const auto file = assets / "Resources" / "Translations" / (std::string(language) + ".json");
    std::ifstream in(file);
    auto json = nlohmann::ordered_json::parse(in);
    auto& entries = json["Localization"];
    for (const auto& [key, value] : texts) {
        bool replaced = false;
        for (auto& entry : entries) {
            if (entry["Key"] == key) {
                entry["Value"] = value;
                replaced = true;
            }
        }
        if (!replaced) {
            entries.push_back({{"Key", key}, {"Value", value}});
        }
    }
    std::ofstream(file, std::ios::trunc) << json.dump(2);
}

inline void UseResultsScene(const std::filesystem::path& assets) {
    WriteText(assets / "Scenes" / "DevPolygon.json",
              R"({ "$type": "Scene", "objects": [ { "name": "ResultsSceneBehaviour",
                   "components": [ { "$type": "ResultsSceneBehaviour" } ] } ] })");
}

class MissionUiGame {
public:
    // `edit` changes the copied assets after the mission scene has been put in.
    explicit MissionUiGame(std::string_view language = "English", const AssetsEdit& edit = {})
        : _menu(language, [edit](const std::filesystem::path& assets) {
              UseResultsScene(assets);
              if (edit) {
                  edit(assets);
              }
          }) {}

    // Boots, then plays DevPolygon on Easy until its scene is up.
    void Start() {
        _menu.Boot();
        auto* missions = _menu.Get<IMissionService>();
        auto* difficulty = _menu.Get<IGameDifficultyService>();
        ASSERT_NE(missions, nullptr);
        ASSERT_NE(difficulty, nullptr);
        missions->SelectMission(MissionId::DevPolygon);
        difficulty->SelectGameDifficulty(GameDifficultyId::Easy);
        missions->PlayMission();
        ASSERT_TRUE(Game().StepUntil(
            [this] { return Game().SceneIs("DevPolygon") && !Game().CurtainUp(); }));
    }

    BootedGame& Game() { return _menu.Game(); }
    engine::testing::UiTestDriver& Ui() { return _menu.Ui(); }
    template <class TService>
    TService* Get() const {
        return _menu.Get<TService>();
    }

    void Open(WindowId id, std::function<void()> action = {}) {
        Get<IUIService>()->CreateWindow(id, std::move(action));
        Game().Frames(1);
    }
    // Path of a window's object under the canvas.
    static std::string Path(std::string_view window, std::string_view child = {}) {
        std::string path = fmt::format("UICanvas/{}", window);
        if (!child.empty()) {
            path.append("/").append(child);
        }
        return path;
    }
    bool Click(std::string_view window, std::string_view child) {
        const bool placed = Ui().Click(Path(window, child));
        Game().Frames(1);
        return placed;
    }
    bool Shown(std::string_view window) {
        const engine::GameObject* object = _menu.Ui().Find(Path(window));
        return object != nullptr && object->ActiveInHierarchy();
    }
    // Hidden windows exist too.
    bool Exists(std::string_view window) { return _menu.Ui().Find(Path(window)) != nullptr; }
    std::string Text(std::string_view window, std::string_view child) {
        return _menu.Ui().LabelText(Path(window, child)).value_or("<no label>");
    }

    CountingScoutDrone& Scout() {
        auto* spawner = dynamic_cast<CountingDroneSpawnerService*>(Get<IDroneSpawnerService>());
        EXPECT_NE(spawner, nullptr);
        return spawner->Scout();
    }
    engine::sdk::AdManager& Ads() { return *engine::sdk::SdkModule::Current()->Ads().Manager(); }

private:
    MenuGame _menu;
};

// Stands in for the desktop's opener: records each address it is given.
class RecordingOpener {
public:
    RecordingOpener() {
        const auto script = _dir.Path() / "opener.sh";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << Log().string() << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        engine::SetOpenerProgram(script);
    }
    ~RecordingOpener() { engine::SetOpenerProgram({}); }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    Strings Opened() const {
        EXPECT_TRUE(engine::WaitForOpenedPrograms(std::chrono::seconds(10)));
        Strings lines;
        std::ifstream log(Log());
        for (std::string line; std::getline(log, line);) {
            lines.push_back(line);
        }
        return lines;
    }

private:
    std::filesystem::path Log() const { return _dir.Path() / "opened.txt"; }
    engine::testing::TempDir _dir;
};

}  // namespace game::testing
