#pragma once
// The whole game played in-process from its Bootstrap scene on the real Assets folder and a
// fresh data folder: boots into the menu, enters a mission through the menu's and the
// difficulty window's Play buttons, and reads what the run leaves behind (analytics log,
// preferences). Headless by default; pass options with `headless = false` for a windowed run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/EngineOptions.h"
#include "engine/core/EnumNames.h"
#include "engine/core/World.h"
#include "engine/platform/PrefsStore.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/UiTestDriver.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "framework/core/Service.h"
#include "framework/states/LoadingCurtain.h"
#include "game/core/IGameDifficultyService.h"
#include "game/core/IMissionService.h"
#include "tests/support/GameStepping.h"
#include "tests/support/TempDir.h"

namespace game::e2e {

inline std::filesystem::path RealAssetsFolder() {
    return std::filesystem::path(SORTIE_REAL_ASSETS);
}

// Quiet headless options; the data and Assets folders are filled in by PlayedGame.
inline engine::EngineOptions PlayedGameOptions() {
    engine::EngineOptions options;
    options.headless = true;
    options.echoLog = false;
    options.mute = true;
    return options;
}

class PlayedGame {
public:
    static constexpr float kFrame = 1.0f / 30.0f;
    static constexpr std::string_view kMenu = "UICanvas/MenuWindow/";
    static constexpr std::string_view kDifficulty = "UICanvas/GameDifficultyWindow/";
    static constexpr std::string_view kMissionCards = "Content/Missions/Viewport/Cards/";
    static constexpr std::string_view kScoutHud = "UICanvas/ScoutDroneHud/";
    static constexpr std::string_view kStrikeHud = "UICanvas/StrikeDroneHud/";

    // Empty `dataDir` and `assetsDir` become a temporary folder and the real Assets folder.
    // `language` is the stored choice the localization service starts with.
    explicit PlayedGame(engine::EngineOptions options = PlayedGameOptions(),
                        std::string_view language = "English")
        : _engine(std::make_unique<engine::Engine>(Complete(std::move(options)))), _ui(*_engine) {
        _engine->Prefs().SetString("LocalizationSettings", language);
    }

    engine::Engine& Engine() { return *_engine; }
    engine::testing::UiTestDriver& Ui() { return _ui; }
    engine::PrefsStore& Prefs() { return _engine->Prefs(); }
    const std::filesystem::path& DataFolder() const { return _engine->DataFolder(); }

    // Loads Bootstrap and runs until the menu is up, the curtain has lifted and the mission
    // cards are built.
    ::testing::AssertionResult Boot(int maxFrames = 2000) {
        if (!_engine->Scenes().LoadScene("Bootstrap")) {
            return ::testing::AssertionFailure() << "the Bootstrap scene does not load";
        }
        if (!StepUntil([this] { return SceneIs("Menu") && !CurtainUp(); }, maxFrames)) {
            return ::testing::AssertionFailure()
                   << "no menu within " << maxFrames << " frames; scene '" << ActiveScene()
                   << "', curtain " << (CurtainUp() ? "up" : "gone");
        }
        Frames(2);
        return ::testing::AssertionSuccess();
    }

    // The scene a mission card opens, as its static data names it (MountainRoad: Mission1).
    static std::string MissionScene(std::string_view mission) {
        std::ifstream in(RealAssetsFolder() / "Resources/Services/MissionStaticData" /
                         (std::string(mission) + ".json"));
        const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
        return data.is_object() ? data.value("Scene", std::string(mission)) : std::string(mission);
    }

    // The mission card's Play, then the difficulty card's Play; runs until the mission scene
    // is up, the curtain has lifted and the enemies have joined.
    ::testing::AssertionResult EnterMission(std::string_view mission, std::string_view difficulty,
                                            int maxFrames = 2000) {
        const std::string card =
            std::string(kMenu) + std::string(kMissionCards) + std::string(mission) + "/Play";
        if (IsDevMission(mission)) {
            return EnterDevMission(mission, difficulty, maxFrames);
        }
        if (!PlayCardInList(card)) {
            return ::testing::AssertionFailure() << "no Play button on screen at '" << card << "'";
        }
        const std::string choice =
            std::string(kDifficulty) + "Panel/Cards/" + std::string(difficulty) + "/Play";
        // A press on a card below the list's fold reaches nothing: scroll on until one opens
        // the difficulty window.
        auto* list = _ui.Find<engine::ui::ScrollRect>(std::string(kMenu) + "Content/Missions");
        for (int step = 0; step <= 10 && _ui.Find(choice) == nullptr; ++step) {
            if (list != nullptr) {
                list->SetNormalizedPosition({0.0f, 1.0f - static_cast<float>(step) / 10.0f});
                Frames(1);
            }
            if (!ClickAndStep(card)) {
                return ::testing::AssertionFailure()
                       << "no Play button on screen at '" << card << "'";
            }
        }
        if (!ClickAndStep(choice)) {
            return ::testing::AssertionFailure()
                   << "no Play button on screen at '" << choice << "'";
        }
        const std::string scene = MissionScene(mission);
        if (!StepUntil([&] { return SceneIs(scene) && !CurtainUp(); }, maxFrames)) {
            return ::testing::AssertionFailure()
                   << "mission '" << mission << "' not up within " << maxFrames
                   << " frames; scene '" << ActiveScene() << "'";
        }
        Frames(2);
        return ::testing::AssertionSuccess();
    }

    // A press outside the mission list's viewport reaches nothing: when the card's press opens
    // no difficulty window, the list is scrolled down a tenth at a time and the card pressed again.
    bool PlayCardInList(const std::string& card) {
        if (!ClickAndStep(card)) {
            return false;
        }
        auto* list = _ui.Find<engine::ui::ScrollRect>(std::string(kMenu) + "Content/Missions");
        const std::string window = std::string(kDifficulty) + "Panel";
        for (int step = 1; step <= 10 && list != nullptr && _ui.Find(window) == nullptr; ++step) {
            list->SetNormalizedPosition({0.0f, 1.0f - static_cast<float>(step) / 10.0f});
            Frames(1);
            ClickAndStep(card);
        }
        return true;
    }

    // A developers' card (dimmed, no Play) names a battlefield opened through the mission
    // service, as the pilot opens it.
    static bool IsDevMission(std::string_view mission) {
        std::ifstream in(RealAssetsFolder() / "Resources/Services/MissionStaticData" /
                         (std::string(mission) + ".json"));
        const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
        return data.is_object() && data.value("IsDev", false);
    }
    ::testing::AssertionResult EnterDevMission(std::string_view mission,
                                               std::string_view difficulty, int maxFrames) {
        auto* missions = Get<IMissionService>();
        auto* difficulties = Get<IGameDifficultyService>();
        const auto id = engine::EnumFromString<MissionId>(mission);
        const auto level = engine::EnumFromString<GameDifficultyId>(difficulty);
        if (missions == nullptr || difficulties == nullptr || !id || !level) {
            return ::testing::AssertionFailure() << "no mission service for '" << mission << "'";
        }
        missions->SelectMission(*id);
        difficulties->SelectGameDifficulty(*level);
        missions->PlayMission();
        const std::string scene = MissionScene(mission);
        if (!StepUntil([&] { return SceneIs(scene) && !CurtainUp(); }, maxFrames)) {
            return ::testing::AssertionFailure() << "mission '" << mission << "' not up";
        }
        Frames(2);
        return ::testing::AssertionSuccess();
    }

    // Press and release at the widget's centre, then one frame for what the press started.
    bool ClickAndStep(std::string_view path) {
        const bool placed = _ui.Click(path);
        Frames(1);
        return placed;
    }

    template <class TService>
    TService* Get() const {
        return engine::testing::GameService<TService>();
    }

    template <class TPredicate>
    bool StepUntil(TPredicate holds, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames && !holds(); ++i) {
            Step();
        }
        return holds();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Step();
        }
    }
    // One frame: kFrame, or the next length of the cycle set below.
    void Step() {
        const float frame =
            _frameLengths.empty() ? kFrame : _frameLengths[_frames++ % _frameLengths.size()];
        _engine->Step(frame);
    }
    // Frames from now on take these lengths in turn, as a windowed run's uneven frames (a 0 is
    // a frame of no game time, as in a pause); empty: kFrame again.
    void SetFrameLengths(std::vector<float> lengths) {
        _frameLengths = std::move(lengths);
        _frames = 0;
    }

    std::string ActiveScene() const {
        return std::string(engine::SceneManager::Current().ActiveSceneName());
    }
    bool SceneIs(std::string_view name) const { return ActiveScene() == name; }
    // The loading curtain is still in the scene (opaque or fading out).
    bool CurtainUp() const {
        return engine::World::Current().FindObjectOfType<norix::LoadingCurtain>() != nullptr;
    }

    // Live components of that type, oldest first (objects being destroyed do not count).
    template <class T>
    std::vector<T*> Live() const {
        std::vector<T*> live;
        for (T* found : engine::World::Current().FindObjectsOfType<T>()) {
            if (!found->GetGameObject().IsDestroyPending()) {
                live.push_back(found);
            }
        }
        return live;
    }

    // The widget at the path (a trailing "/" allowed) exists and is shown in the hierarchy.
    bool Shown(std::string_view path) const {
        if (path.ends_with('/')) {
            path.remove_suffix(1);
        }
        const engine::GameObject* object = _ui.Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    std::string Label(std::string_view path) const {
        return _ui.LabelText(path).value_or("<no label at " + std::string(path) + ">");
    }
    std::string VisibleLabel(std::string_view path) const {
        return _ui.VisibleText(path).value_or("<no label at " + std::string(path) + ">");
    }

    // Lines of the analytics log as JSON, in order; `kind` "event", "adRevenue", "session".
    std::vector<nlohmann::ordered_json> AnalyticsLines(std::string_view kind) const {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(DataFolder() / "analytics" / "events.jsonl");
        std::string line;
        while (std::getline(in, line)) {
            auto json = nlohmann::ordered_json::parse(line, nullptr, false);
            if (json.is_object() && json.value("kind", "") == kind) {
                lines.push_back(std::move(json));
            }
        }
        return lines;
    }
    // Payloads of the analytics events of that name.
    std::vector<nlohmann::ordered_json> AnalyticsEvents(std::string_view name) const {
        std::vector<nlohmann::ordered_json> payloads;
        for (const auto& line : AnalyticsLines("event")) {
            if (line.value("name", "") == name) {
                payloads.push_back(line["payload"]);
            }
        }
        return payloads;
    }

    // The JSON stored under `key` in the preferences store, or none.
    std::optional<nlohmann::json> PrefsJson(std::string_view key) {
        if (!Prefs().HasKey(key)) {
            return std::nullopt;
        }
        auto json = nlohmann::json::parse(Prefs().GetString(key), nullptr, false);
        if (json.is_discarded()) {
            return std::nullopt;
        }
        return json;
    }

private:
    engine::EngineOptions Complete(engine::EngineOptions options) const {
        if (!options.dataDir) {
            options.dataDir = _dataDir.Path();
        }
        if (options.assetsDir.empty()) {
            options.assetsDir = RealAssetsFolder();
        }
        return options;
    }

    std::vector<float> _frameLengths;
    std::size_t _frames = 0;
    // Declared before the engine, which keeps files open in it.
    engine::testing::TempDir _dataDir;
    std::unique_ptr<engine::Engine> _engine;
    engine::testing::UiTestDriver _ui;
};

}  // namespace game::e2e
