#pragma once
// The whole game started headless from its Bootstrap scene, on a copy of the real Assets
// folder in which the window catalogue opens RecordingWindow for the menu and difficulty
// windows and the DevPolygon scene brings the stand-in spawners: every other piece is the
// game's own. A test may change the copy before the engine starts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/Service.h"
#include "framework/states/LoadingCurtain.h"
#include "tests/game/support/GameTestEngine.h"
#include "tests/game/support/RecordingWindow.h"
#include "tests/support/GameStepping.h"
#include "tests/support/TempDir.h"

namespace game::testing {

namespace fs = std::filesystem;

using AssetsEdit = std::function<void(const fs::path& assets)>;

inline void WriteText(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::trunc) << text;
}

inline fs::path CopyGameAssets(const fs::path& into, const AssetsEdit& edit) {
    fs::copy(RealAssets(), into, fs::copy_options::recursive);
    const fs::path windows = into / "Resources" / "Services" / "WindowStaticData";
    fs::remove_all(windows);
    WriteText(windows / "MenuWindow.json",
              R"({ "$type": "WindowStaticData", "WindowId": "MenuWindow",
                   "Prefab": "Test/RecordingWindow" })");
    WriteText(windows / "GameDifficultyWindow.json",
              R"({ "$type": "WindowStaticData", "WindowId": "GameDifficultyWindow",
                   "Prefab": "Test/RecordingWindow" })");
    WriteText(into / "Resources" / "Test" / "RecordingWindow.json",
              R"({ "$type": "Prefab", "name": "RecordingWindow",
                   "components": [ { "$type": "RectTransform" },
                                   { "$type": "RecordingWindow" } ] })");
    WriteText(into / "Scenes" / "DevPolygon.json",
              R"({ "$type": "Scene", "objects": [ { "name": "StandInMissionSceneBehaviour",
                   "components": [ { "$type": "StandInMissionSceneBehaviour" } ] } ] })");
    if (edit) {
        edit(into);
    }
    return into;
}

class BootedGame {
public:
    explicit BootedGame(const AssetsEdit& edit = {})
        : _engine(CopyGameAssets(_assets.Path(), edit)) {}

    engine::Engine& Engine() { return *_engine; }

    // Loads Bootstrap and runs until the menu scene is up and the curtain has lifted.
    void Boot() {
        ASSERT_TRUE(_engine->Scenes().LoadScene("Bootstrap"));
        ASSERT_TRUE(engine::testing::StepUntil(
            *_engine, kFrame, [this] { return SceneIs("Menu") && !CurtainUp(); }, 2000))
            << "the menu opens within the frame budget";
    }

    template <class TService>
    TService* Get() const {
        return engine::testing::GameService<TService>();
    }

    template <class TPredicate>
    bool StepUntil(TPredicate holds, int maxFrames = 2000) {
        return engine::testing::StepUntil(*_engine, kFrame, holds, maxFrames);
    }
    void Frames(int count) { engine::testing::StepFrames(*_engine, kFrame, count); }

    bool SceneIs(std::string_view name) const {
        return engine::SceneManager::Current().ActiveSceneName() == name;
    }
    bool CurtainUp() const { return Curtain() != nullptr; }
    bool CurtainOpaque() const {
        const norix::LoadingCurtain* curtain = Curtain();
        const auto* group =
            curtain != nullptr ? curtain->GetComponent<engine::ui::CanvasGroup>() : nullptr;
        return group != nullptr && group->GetAlpha() == 1.0f;
    }

    // Live windows, oldest first.
    std::vector<RecordingWindow*> Windows() const {
        std::vector<RecordingWindow*> live;
        for (RecordingWindow* window :
             engine::World::Current().FindObjectsOfType<RecordingWindow>()) {
            if (!window->GetGameObject().IsDestroyPending()) {
                live.push_back(window);
            }
        }
        return live;
    }

    // Payloads of the analytics events of that name, as the sink wrote them.
    std::vector<std::string> AnalyticsEvents(std::string_view name) {
        std::vector<std::string> payloads;
        std::ifstream in(_engine->DataFolder() / "analytics" / "events.jsonl");
        std::string line;
        while (std::getline(in, line)) {
            const auto json = nlohmann::ordered_json::parse(line, nullptr, false);
            if (json.is_object() && json.value("kind", "") == "event" &&
                json.value("name", "") == name) {
                payloads.push_back(json["payload"].dump());
            }
        }
        return payloads;
    }

    static constexpr float kFrame = 1.0f / 30.0f;

private:
    // The active curtain, or null once it has lifted.
    const norix::LoadingCurtain* Curtain() const {
        return engine::World::Current().FindObjectOfType<norix::LoadingCurtain>();
    }

    engine::testing::TempDir _assets;
    GameTestEngine _engine;
};

}  // namespace game::testing
