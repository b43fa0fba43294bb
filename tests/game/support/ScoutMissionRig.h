/*
 * Builds a playable scout mission in member order: an edited asset copy, the engine on it, the
 * language preference, then the service run and the services added to it. The constructor sets the
 * services up, links the spawner to the window service and creates the canvas. Start then picks
 * the difficulty and asks the spawner for the scout, which in turn asks the window service for the
 * HUD. Tests read what happened from public fields such as launches, opened and endMissions. The
 * destructor removes the scene objects while the services still exist.
 */
#pragma once
// A mission's scout drone and scout HUD with the game's real set-up, difficulty, localization
// and ad services (the local ad network on fast loads), and stand-ins for what lies around
// them: a drone spawner that spawns the real scout template and a flagged strike drone, a
// window service that opens the real scout HUD and records every other window, a mission
// service and a social service that record their calls. The translations are a copy of the
// game's with the scout's texts added.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/sdk/AdManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/ServiceBase.h"
#include "framework/sdk/CasService.h"
#include "framework/services/ISocialService.h"
#include "framework/services/LocalizationService.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/IMissionService.h"
#include "game/core/IUIService.h"
#include "game/drones/ScoutDrone.h"
#include "game/services/DroneSetupService.h"
#include "game/services/GameDifficultyService.h"
#include "game/ui/ScoutDroneHud.h"
#include "tests/framework/sdk/SdkServicesTestSupport.h"
#include "tests/game/support/GameServicesRun.h"
#include "tests/game/support/GameTestEngine.h"
#include "tests/game/support/StandInDrone.h"
#include "tests/support/TempDir.h"

namespace game::testing {

// Holds the current strike drone as a pointer that is null unless one is flying, and tells
// listeners of each change through its events. The scout stays null until SpawnScoutDrone has run.
class ScoutSpawnerStandIn final : public norix::ServiceBase, public IDroneSpawnerService {
public:
    engine::Event<IDrone*>& OnStrikeDroneSpawned() override { return _spawned; }
    engine::Event<glm::vec3, EnemyId>& OnStrikeDroneDestroyed() override { return _destroyed; }
    IDrone* GetStrikeDrone() const override { return _strikeDrone; }
    IScoutDrone* GetScoutDrone() const override { return scout; }

    // The real template, constructed, then (if `openHud`) its HUD, as the spawner does.
    void SpawnScoutDrone() override {
        const auto* prefab =
            engine::Resources::Current().Load<engine::GameObject>("Prefabs/Drones/ScoutDrone");
        ASSERT_NE(prefab, nullptr);
        // Stored before Construct and before the HUD opens, so GetScoutDrone already returns this
        // scout to code that runs in either step.
        scout = engine::Instantiate(*prefab).GetComponent<ScoutDrone>();
        ASSERT_NE(scout, nullptr);
        scout->Construct();
        // ui is linked by hand in the rig's constructor; while it is null, or with openHud false,
        // the scout spawns without a HUD.
        if (openHud && ui != nullptr) {
            ui->CreateWindow(WindowId::ScoutDroneHud);
        }
    }
    void SpawnStrikeDrone() override {
        ++launches;
        // Set before the event is raised, so a listener that calls GetStrikeDrone gets the same
        // pointer it was handed. Each launch reuses the one _drone member, so launches, not the
        // address, tells two launches apart.
        _strikeDrone = &_drone;
        _spawned.Raise(_strikeDrone);
    }
    // Same order as the spawner: first no drone flies, then where and what it hit.
    void DestroyStrikeDrone(glm::vec3 destroyPosition, EnemyId enemyId) override {
        _strikeDrone = nullptr;
        _spawned.Raise(nullptr);
        _destroyed.Raise(destroyPosition, enemyId);
    }

    ScoutDrone* scout = nullptr;
    IUIService* ui = nullptr;
    bool openHud = true;
    int launches = 0;

private:
    engine::Event<IDrone*> _spawned;
    engine::Event<glm::vec3, EnemyId> _destroyed;
    StandInDrone _drone;
    IDrone* _strikeDrone = nullptr;
};

// Splits windows in two: the scout HUD is really instantiated under the canvas and kept in hud,
// while the rest end up as entries in opened. UISceneSetup must run before the HUD is requested,
// since the canvas is its parent.
class ScoutWindowsStandIn final : public norix::ServiceBase, public IUIService {
public:
    struct Opened {
        WindowId id;
        bool withCallback;
    };

    void UISceneSetup() override {
        _canvas = &engine::GameObject::Create("UICanvas");
        _canvas->AddComponent<engine::ui::RectTransform>();
        _canvas->AddComponent<engine::ui::Canvas>();
    }
    // Opens the real scout HUD; every other window is only recorded.
    void CreateWindow(WindowId id, std::function<void()> action = {}) override {
        if (id != WindowId::ScoutDroneHud) {
            // The callback is tested before the next line moves it away. lastCallback follows the
            // latest recorded window, so opening one without a callback leaves it empty.
            opened.push_back({id, static_cast<bool>(action)});
            lastCallback = std::move(action);
            return;
        }
        const auto* prefab =
            engine::Resources::Current().Load<engine::GameObject>("Ui/Windows/ScoutDroneHud");
        ASSERT_NE(prefab, nullptr);
        ASSERT_NE(_canvas, nullptr);
        hud = engine::Instantiate(*prefab, _canvas->GetTransform()).GetComponent<ScoutDroneHud>();
        ASSERT_NE(hud, nullptr);
        hud->Construct();
    }

    // Ids in opening order with repeats kept; the scout HUD is not among them, because
    // CreateWindow does not record it.
    std::vector<WindowId> Ids() const {
        std::vector<WindowId> ids;
        for (const Opened& window : opened) {
            ids.push_back(window.id);
        }
        return ids;
    }

    void DestroyCanvas() {
        if (_canvas != nullptr) {
            engine::Destroy(*_canvas);
        }
    }

    std::vector<Opened> opened;
    std::function<void()> lastCallback;
    ScoutDroneHud* hud = nullptr;

private:
    engine::GameObject* _canvas = nullptr;
};

// Reports DevPolygon as the current mission whatever is selected, with an empty mission order and
// no static data. Only EndMission leaves a trace.
class MissionStandIn final : public norix::ServiceBase, public IMissionService {
public:
    const std::vector<MissionId>& MissionOrder() const override { return _order; }
    MissionId GetMissionId() const override { return MissionId::DevPolygon; }
    void SelectMission(MissionId) override {}
    void PlayMission() override {}
    void EndMission(bool showAd) override { endMissions.push_back(showAd); }
    bool LaunchMissionInScene(std::string_view) override { return false; }
    const MissionStaticData* GetStaticData(MissionId) override { return nullptr; }

    // One showAd flag per EndMission call, in call order: EndMission(true) then EndMission(false)
    // gives {true, false}, and an empty list means the mission was not ended.
    std::vector<bool> endMissions;

private:
    std::vector<MissionId> _order;
};

// Gives fixed answers, except that TryOpen returns mayOpen, which a test can switch off to see the
// refused case.
class SocialStandIn final : public norix::ServiceBase, public norix::ISocialService {
public:
    const std::vector<norix::SocialData>& GetSocialData() const override { return _data; }
    bool TryOpen() const override { return mayOpen; }
    void SetOpenByThisSession() override {}
    void SetOpenByThisUser() override {}
    bool OpenMail() override { return true; }
    bool OpenStore() override { return true; }
    std::string_view FeedbackAddress() const override { return "pilot@example.com"; }
    std::string_view StoreAddress() const override { return "https://example.com/store"; }

    bool mayOpen = true;

private:
    std::vector<norix::SocialData> _data;
};

// The game's assets with the scout's texts set in the English translations, whatever the
// translation files carry by then.
inline std::filesystem::path ScoutAssets(const std::filesystem::path& into) {
    std::filesystem::copy(RealAssets(), into, std::filesystem::copy_options::recursive);
    const auto english = into / "Resources" / "Translations" / "English.json";
    // ordered_json keeps the keys of each object in file order when the translations are written
    // back.
    nlohmann::ordered_json file = nlohmann::ordered_json::parse(std::ifstream(english));
    const std::pair<const char*, const char*> texts[] = {
        {"Arsenal", "Arsenal"}, {"Drones", "Drones: {0}"},     {"MissionObjective", "Goal:"},
        {"Truck", "Truck"},     {"MediumTank", "Medium tank"}, {"DevPolygon", "Test Range"},
        {"Easy", "Easy"},       {"Normal", "Normal"},
    };
    // Each text is looked up by its key, so an existing entry gets a new Value and a missing one
    // is appended. An entry without a Key reads as an empty string and matches none of the texts.
    // The pointer is used before the list can grow, as push_back could invalidate it.
    for (const auto& [key, value] : texts) {
        nlohmann::ordered_json* entry = nullptr;
        for (auto& existing : file["Localization"]) {
            if (existing.value("Key", "") == key) {
                entry = &existing;
            }
        }
        if (entry != nullptr) {
            (*entry)["Value"] = value;
        } else {
            file["Localization"].push_back({{"Key", key}, {"Value", value}});
        }
    }
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // path is returned and the engine starts on it.
    std::ofstream(english, std::ios::trunc) << file.dump(2);
    return into;
}

class ScoutMissionRig {
public:
    ScoutMissionRig()
        : _engine(ScoutAssets(_assets.Path())),
          _prefs(SetLanguage(*_engine)),
          _run(_engine),
          setup(_run.Add<IDroneSetupService>(std::make_unique<DroneSetupService>())),
          difficulty(_run.Add<IGameDifficultyService>(std::make_unique<GameDifficultyService>())),
          localization(_run.Add<norix::ILocalizationService>(
              std::make_unique<norix::LocalizationService>())),
          cas(AddAds()),
          mission(_run.Add<IMissionService>(std::make_unique<MissionStandIn>())),
          windows(_run.Add<IUIService>(std::make_unique<ScoutWindowsStandIn>())),
          social(_run.Add<norix::ISocialService>(std::make_unique<SocialStandIn>())),
          spawner(_run.Add<IDroneSpawnerService>(std::make_unique<ScoutSpawnerStandIn>())) {
        // Setup runs once all services are registered. The spawner gets its window service only
        // afterwards, and the canvas must exist before the first Start opens the HUD.
        _run.Setup();
        spawner.ui = &windows;
        windows.UISceneSetup();
    }
    // The mission scene goes before the project services, as when the game leaves a mission.
    ~ScoutMissionRig() {
        // This body runs before the members are destroyed, so the canvas and the scout go, and one
        // more frame passes, while _run still holds its services. A rig that was never started has
        // no scout to destroy.
        windows.DestroyCanvas();
        if (spawner.scout != nullptr) {
            engine::Destroy(spawner.scout->GetGameObject());
        }
        _engine->Step(0.02f);
    }
    ScoutMissionRig(const ScoutMissionRig&) = delete;
    ScoutMissionRig& operator=(const ScoutMissionRig&) = delete;

    // The mission state's order: the difficulty is chosen, the scout spawns (and opens its
    // HUD), then the enemies join.
    ScoutDrone& Start(GameDifficultyId id, const std::vector<EnemyId>& enemies = {},
                      bool openHud = true) {
        // The difficulty is selected before the scout is constructed, and enemies are added one by
        // one to the finished scout. Repeated ids in the list are passed on as they are.
        difficulty.SelectGameDifficulty(id);
        spawner.openHud = openHud;
        spawner.SpawnScoutDrone();
        for (EnemyId enemy : enemies) {
            spawner.scout->AddEnemyToMission(enemy);
        }
        return *spawner.scout;
    }

    // Needs an earlier Start with openHud left true, as the pointer is null until the HUD has been
    // created.
    ScoutDroneHud& Hud() { return *windows.hud; }
    engine::sdk::AdManager& Ads() { return *norix::sdktest::Sdk().Ads().Manager(); }
    bool StepUntil(const std::function<bool()>& holds, int maxFrames = 600) {
        return norix::sdktest::StepUntil(*_engine, holds, maxFrames);
    }
    // Steps exactly count frames: 20 at the default 0.05 make one second of stepped time.
    void Frames(int count, float frameTime = 0.05f) {
        for (int i = 0; i < count; ++i) {
            _engine->Step(frameTime);
        }
    }
    engine::Engine& Engine() { return *_engine; }

private:
    // Returns a dummy value so that it can run as the initialiser of _prefs, between the engine's
    // start and the creation of the services.
    static int SetLanguage(engine::Engine& engine) {
        engine.Prefs().SetString("LocalizationSettings", "English");
        return 0;
    }
    // The ad manager is built before the ad service is created and registered, so it is already
    // there when Setup reaches that service.
    norix::CasService& AddAds() {
        norix::sdktest::Sdk().Ads().BuildManager(norix::sdktest::FastAds());
        return _run.Add<norix::ICasService>(std::make_unique<norix::CasService>());
    }

    // Members are initialised in this order and destroyed in reverse: the folder outlives the
    // engine that runs on it, and the engine outlives _run. Moving _prefs after the services would
    // store the language too late for that order.
    engine::testing::TempDir _assets;
    GameTestEngine _engine;
    int _prefs;
    GameServicesRun _run;

public:
    // References to services owned by the container in _run, so they must be declared after it and
    // are valid only as long as the rig lives.
    DroneSetupService& setup;
    GameDifficultyService& difficulty;
    norix::LocalizationService& localization;
    norix::CasService& cas;
    MissionStandIn& mission;
    ScoutWindowsStandIn& windows;
    SocialStandIn& social;
    ScoutSpawnerStandIn& spawner;
};

}  // namespace game::testing
