#pragma once
// A mission scene's drone services on a copy of the real assets: the drone catalogue's Kamikaze
// is the stand-in strike drone, the scout drone is the stand-in scout with a recording window
// as its HUD, and the English translations carry the strike HUD's warnings. Project services
// (set-up, factory, UI with its camera and canvas, localization in English) come first, then a
// strike drone spawn point and the scene services: flight input and the real drone spawner.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/core/FactoryService.h"
#include "framework/core/ServiceType.h"
#include "framework/services/LocalizationService.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/IInputWrapperService.h"
#include "game/drones/DroneSpawnerService.h"
#include "game/drones/InputWrapperService.h"
#include "game/drones/StrikeDroneSpawnPoint.h"
#include "game/services/DroneSetupService.h"
#include "game/services/GameDifficultyService.h"
#include "game/ui/StrikeDroneHud.h"
#include "game/ui/UIService.h"
#include "tests/game/support/BootedGame.h"
#include "tests/game/support/GameServicesRun.h"
#include "tests/game/support/GameTestEngine.h"
#include "tests/game/support/StandInScoutDrone.h"
#include "tests/game/support/StandInStrikeDrone.h"
#include "tests/support/TempDir.h"

namespace game::testing {

// The English texts of the strike HUD's warnings in the rig's translations ("Interference" is
// there already, as a set-up label).
inline const nlohmann::json& HudTranslations() {
    static const nlohmann::json texts = {
        {"None", "No warnings"},
        {"LandNow", "LAND NOW"},
        {"LowBattery", "LOW BATTERY"},
        {"BatteryDischarged", "BATTERY DISCHARGED"},
        {"NoSignal", "NO SIGNAL"},
        {"PropellersDestroyed", "PROPELLERS DESTROYED: LOSS IN {0} S"},
    };
    return texts;
}

struct MissionRigOptions {
    bool debug = true;
    bool spawnPoint = true;
    // The catalogue's own Kamikaze instead of the stand-in strike drone.
    bool realStrikeDrone = false;
};

inline void EditForMission(const std::filesystem::path& assets, const MissionRigOptions& options) {
    const std::filesystem::path resources = assets / "Resources";
    if (!options.realStrikeDrone) {
        WriteText(resources / "Services" / "DroneStaticData" / "Kamikaze.json",
                  R"({ "$type": "DroneStaticData", "DroneId": "Kamikaze",
                       "Prefab": "Test/StandInStrikeDrone", "Hud": "StrikeDroneHud" })");
    }
    WriteText(resources / "Test" / "StandInStrikeDrone.json",
              R"({ "$type": "Prefab", "name": "StandInStrikeDrone",
                   "components": [ { "$type": "StandInStrikeDrone" } ] })");
    WriteText(resources / "Services" / "DroneSpawnerSettings.json",
              std::string(R"({ "$type": "DroneSpawnerSettings", "Debug": )") +
                  (options.debug ? "true" : "false") +
                  R"(, "ScoutDronePrefab": "Test/StandInScoutDrone",
                     "ScoutDroneHud": "ScoutDroneHud" })");
    WriteText(resources / "Test" / "StandInScoutDrone.json",
              R"({ "$type": "Prefab", "name": "StandInScoutDrone",
                   "components": [ { "$type": "StandInScoutDrone" } ] })");
    // The copy's window catalogue holds only recording windows: bring back the real strike HUD.
    const std::filesystem::path windows = "Resources/Services/WindowStaticData";
    std::filesystem::copy_file(RealAssets() / windows / "StrikeDroneHud.json",
                               assets / windows / "StrikeDroneHud.json",
                               std::filesystem::copy_options::overwrite_existing);
    WriteText(resources / "Services" / "WindowStaticData" / "ScoutDroneHud.json",
              R"({ "$type": "WindowStaticData", "WindowId": "ScoutDroneHud",
                   "Prefab": "Test/RecordingWindow" })");
    const std::filesystem::path english = resources / "Translations" / "English.json";
    nlohmann::json translations = nlohmann::json::parse(std::ifstream(english));
    for (const auto& [key, value] : HudTranslations().items()) {
        translations["Localization"].push_back({{"Key", key}, {"Value", value}});
    }
    WriteText(english, translations.dump(2));
}

inline engine::SystemLanguage EnglishDevice() {
    return engine::SystemLanguage::English;
}

class MissionRig {
public:
    static constexpr glm::vec3 kSpawnPosition{10.0f, 2.0f, -30.0f};

    explicit MissionRig(MissionRigOptions options = {})
        : _engine(CopyGameAssets(
              _assets.Path(),
              [&options](const std::filesystem::path& into) { EditForMission(into, options); })),
          _run(_engine) {
        _setup = &_run.Add<IDroneSetupService>(std::make_unique<DroneSetupService>());
        _run.Add<norix::IFactoryService>(std::make_unique<norix::FactoryService>());
        _ui = &_run.Add<IUIService>(std::make_unique<UIService>());
        _run.Add<IGameDifficultyService>(std::make_unique<GameDifficultyService>());
        _run.Add<norix::ILocalizationService>(
            std::make_unique<norix::LocalizationService>(&EnglishDevice));
        _run.Setup();

        if (options.spawnPoint) {
            engine::GameObject& point = engine::GameObject::Create("StrikeDroneSpawnPoint");
            point.GetTransform().SetPosition(kSpawnPosition);
            point.AddComponent<StrikeDroneSpawnPoint>();
        }

        _input = _run.Container().RegisterSingle<IInputWrapperService>(
            std::make_unique<InputWrapperService>(), norix::ServiceType::Scene);
        _spawner = _run.Container().RegisterSingle<IDroneSpawnerService>(
            std::make_unique<DroneSpawnerService>(), norix::ServiceType::Scene);
        const engine::Task<> scene =
            _run.Container().SetupFromBehaviourAsync(norix::ServiceType::Scene);
        EXPECT_TRUE(scene.IsCompleted()) << "the scene services set up at once";
        // As the mission state does after the scene has loaded.
        _ui->UISceneSetup();
    }
    ~MissionRig() { _run.Container().DestroyFromBehaviour(norix::ServiceType::Scene); }
    MissionRig(const MissionRig&) = delete;
    MissionRig& operator=(const MissionRig&) = delete;

    GameTestEngine& Engine() { return _engine; }
    IDroneSetupService& Setup() { return *_setup; }
    IDroneSpawnerService& Spawner() { return *_spawner; }
    IInputWrapperService& Input() { return *_input; }

    StandInStrikeDrone* StrikeDrone() const {
        return dynamic_cast<StandInStrikeDrone*>(_spawner->GetStrikeDrone());
    }
    StandInScoutDrone* ScoutDrone() const {
        return dynamic_cast<StandInScoutDrone*>(_spawner->GetScoutDrone());
    }
    // The open strike HUD, or none (one on its way out counts as closed).
    static StrikeDroneHud* Hud() {
        for (StrikeDroneHud* hud : engine::World::Current().FindObjectsOfType<StrikeDroneHud>()) {
            if (!hud->GetGameObject().IsDestroyPending()) {
                return hud;
            }
        }
        return nullptr;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _engine->Step(engine::Time::kFixedDeltaTime);
        }
    }

private:
    engine::testing::TempDir _assets;
    GameTestEngine _engine;
    GameServicesRun _run;
    IDroneSetupService* _setup = nullptr;
    IUIService* _ui = nullptr;
    IInputWrapperService* _input = nullptr;
    IDroneSpawnerService* _spawner = nullptr;
};

}  // namespace game::testing
