#pragma once
// The whole game headless on a temporary copy of the real Assets folder and a temporary data
// folder, booted from Bootstrap and played through the menu into the DevPolygon mission on Easy,
// as a player would: the mission card's Play, then the difficulty card's. A scene edit may change
// the copied DevPolygon scene before the engine starts. With a window size the game draws, on
// the offscreen video driver unless another is asked for.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>

#include <nlohmann/json.hpp>

#include <glm/vec2.hpp>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/UiTestDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Service.h"
#include "framework/states/LoadingCurtain.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/drones/InputJoystick.h"
#include "game/ui/ScoutDroneHud.h"

namespace bench {

using SceneEdit = std::function<void(nlohmann::ordered_json& scene)>;

class MissionGame {
public:
    static constexpr float kBootFrame = 1.0f / 30.0f;
    static constexpr std::string_view kMissionCard =
        "UICanvas/MenuWindow/Content/Missions/Viewport/Cards/DevPolygon/Play";
    static constexpr std::string_view kEasyCard =
        "UICanvas/GameDifficultyWindow/Panel/Cards/Easy/Play";
    static constexpr std::string_view kHud = "UICanvas/ScoutDroneHud/FullInterface";
    static constexpr std::string_view kCameraInput = "UICanvas/ScoutDroneHud/CameraInput";

    MissionGame(const std::filesystem::path& realAssets, const SceneEdit& edit,
                std::optional<glm::ivec2> window = std::nullopt)
        : _root(UniqueFolder()) {
        std::filesystem::create_directories(_root);
        std::filesystem::copy(realAssets, _root / "Assets",
                              std::filesystem::copy_options::recursive);
        if (edit) {
            const auto file = _root / "Assets" / "Scenes" / "DevPolygon.json";
            nlohmann::ordered_json scene;
            std::ifstream(file) >> scene;
            edit(scene);
            std::ofstream(file, std::ios::trunc) << scene.dump(2);
        }
        engine::EngineOptions options;
        options.headless = true;
        options.dataDir = _root / "data";
        options.assetsDir = _root / "Assets";
        options.echoLog = false;
        options.mute = true;
        if (window) {
            ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
            options.headless = false;
            options.width = window->x;
            options.height = window->y;
        }
        _engine = std::make_unique<engine::Engine>(options);
        _engine->Prefs().SetString("LocalizationSettings", "English");
        _ui = std::make_unique<engine::testing::UiTestDriver>(*_engine);
    }
    ~MissionGame() {
        _ui.reset();
        _engine.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    MissionGame(const MissionGame&) = delete;
    MissionGame& operator=(const MissionGame&) = delete;

    engine::Engine& Engine() { return *_engine; }
    engine::testing::UiTestDriver& Ui() { return *_ui; }

    // Empty when the mission is up with its HUD; else what went wrong.
    std::string EnterMission() {
        if (!_engine->Scenes().LoadScene("Bootstrap")) {
            return "Bootstrap does not load";
        }
        if (!StepUntil([this] { return SceneIs("Menu") && !CurtainUp(); })) {
            return "the menu does not open";
        }
        Frames(2);  // the missions area builds its cards
        if (!Click(kMissionCard)) {
            return "no DevPolygon card to press";
        }
        if (!Click(kEasyCard)) {
            return "no Easy card to press";
        }
        if (!StepUntil([this] { return SceneIs("DevPolygon") && !CurtainUp(); })) {
            return "the mission does not open";
        }
        if (_ui->Find(kHud) == nullptr) {
            return "the scout HUD is not up";
        }
        return {};
    }

    // Presses the scout HUD's Launch; empty when a strike drone flies after it.
    std::string LaunchStrikeDrone() {
        if (!Click(std::string(kHud) + "/Interface/Buttons/Launch")) {
            return "no Launch button to press";
        }
        return StrikeDroneFlying() ? std::string() : "no strike drone after Launch";
    }

    static bool StrikeDroneFlying() {
        norix::Service* container = norix::Service::Container();
        auto* spawner =
            container != nullptr ? container->GetSingle<game::IDroneSpawnerService>() : nullptr;
        return spawner != nullptr && spawner->GetStrikeDrone() != nullptr;
    }

    // Puts finger `pointerId` on the stick named `stick` and holds it `offset` (of the stick's
    // radius) off the centre, as a thumb does; false when there is no such stick on screen.
    bool HoldStick(std::string_view stick, glm::vec2 offset, int pointerId) {
        for (game::InputJoystick* joystick :
             engine::World::Current().FindObjectsOfType<game::InputJoystick>()) {
            engine::ui::RectTransform* background = joystick->Background();
            const auto* canvas = background != nullptr
                                     ? background->GetComponentInParent<engine::ui::Canvas>()
                                     : nullptr;
            glm::vec2 centre{0.0f};
            if (joystick->GetGameObject().GetName() != stick || canvas == nullptr ||
                !background->LocalPointToScreenPoint({0.0f, 0.0f}, centre)) {
                continue;
            }
            _heldCentre = centre;
            _heldRadius = background->GetSize().x * 0.5f * canvas->ScaleFactor();
            _ui->Press(pointerId, centre);
            Frames(1);
            MoveHeld(offset, pointerId);
            Frames(1);
            return true;
        }
        return false;
    }

    // Puts finger `pointerId` down at the centre of the widget at `path` and keeps it there;
    // false when the widget has no place on screen.
    bool HoldAt(std::string_view path, int pointerId) {
        const std::optional<glm::vec2> centre = _ui->ScreenCenter(path);
        if (!centre) {
            return false;
        }
        _heldCentre = *centre;
        _heldRadius = 0.25f * static_cast<float>(engine::Screen::Height());
        _ui->Press(pointerId, *centre);
        Frames(1);
        _cameraTurnAtHold = CameraTurn();
        return true;
    }

    // Moves the held finger to `offset` (of the held stick's radius, or of a quarter screen
    // height) from where it went down; routed by the next frame.
    void MoveHeld(glm::vec2 offset, int pointerId) {
        _ui->Move(pointerId, _heldCentre + offset * _heldRadius);
    }

    // True when the scout HUD's view has turned since HoldAt.
    bool ScoutCameraTurned() const {
        const glm::vec2 now = CameraTurn();
        return _cameraTurnAtHold && now != *_cameraTurnAtHold;
    }

    void Frames(int count, float frame = kBootFrame) {
        for (int i = 0; i < count; ++i) {
            _engine->Step(frame);
        }
    }

private:
    static std::filesystem::path UniqueFolder() {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        return std::filesystem::temp_directory_path() /
               ("sortie-bench-mission-" + std::to_string(stamp) + "-" +
                std::to_string(std::random_device{}()));
    }

    // At least `minFrames` frames, and beyond them for up to `wallBudget` of real time: the boot
    // waits on the remote configuration's fetch thread, which an optimised build can outrun.
    template <class TPredicate>
    bool StepUntil(TPredicate holds, int minFrames = 2000,
                   std::chrono::seconds wallBudget = std::chrono::seconds(30)) {
        const auto deadline = std::chrono::steady_clock::now() + wallBudget;
        for (int i = 0; !holds(); ++i) {
            if (i >= minFrames) {
                if (std::chrono::steady_clock::now() >= deadline) {
                    return false;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            _engine->Step(kBootFrame);
        }
        return true;
    }
    bool Click(std::string_view path) {
        const bool placed = _ui->Click(path);
        Frames(1);
        return placed;
    }
    static glm::vec2 CameraTurn() {
        const auto* hud = engine::World::Current().FindObjectOfType<game::ScoutDroneHud>();
        return hud != nullptr ? glm::vec2(hud->CurrentRotateX(), hud->CurrentRotateY())
                              : glm::vec2(0.0f);
    }
    static bool SceneIs(std::string_view name) {
        return engine::SceneManager::Current().ActiveSceneName() == name;
    }
    static bool CurtainUp() {
        return engine::World::Current().FindObjectOfType<norix::LoadingCurtain>() != nullptr;
    }

    std::filesystem::path _root;
    std::unique_ptr<engine::Engine> _engine;
    std::unique_ptr<engine::testing::UiTestDriver> _ui;
    glm::vec2 _heldCentre{0.0f};
    float _heldRadius = 0.0f;
    std::optional<glm::vec2> _cameraTurnAtHold;
};

}  // namespace bench
