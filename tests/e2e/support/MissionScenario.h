/*
 * Boots a fresh game for every test, brings it into a mission, and gives the test body ways to
 * fly, wait and compare. Expected values come from authored JSON and the English texts, while
 * actual values come from the running game's HUD, scene objects and preferences, so a test sets
 * one against the other. SetUp must succeed first, because the helpers lean on the scout and
 * launch point it stores. Flights and waits go through the pilot, which steps the same game object
 * the readings look at.
 */
#pragma once
// The mission DevPolygon entered from the menu on a difficulty (Easy unless a test says
// otherwise), with the scout drone, the launch point and what the authored data says about the
// mission at hand, and the readings and moves the mission tests share.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/EnumNames.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Terrain.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/MissionStatus.h"
#include "game/drones/ScoutDrone.h"
#include "game/drones/StrikeDroneSpawnPoint.h"
#include "game/enemies/EnemyBase.h"
#include "tests/e2e/support/AuthoredData.h"
#include "tests/e2e/support/MissionPilot.h"
#include "tests/e2e/support/PlayedGame.h"

namespace game::e2e {

class MissionScenario : public ::testing::Test {
protected:
    static constexpr const char* kMission = "DevPolygon";
    // This path and the next two are relative to the scout HUD and need HudLabel or the pilot's
    // Hud to complete them.
    static constexpr std::string_view kArsenal = "FullInterface/ArsenalInfo/Text";
    static constexpr std::string_view kObjective = "FullInterface/MissionInfo/Text";
    static constexpr std::string_view kTargetHit = "FullInterface/TargetHit";
    // The window paths are complete from the UI root, so they go to the game as they are.
    static constexpr std::string_view kFailed = "UICanvas/MissionFailedWindow";
    static constexpr std::string_view kAccomplished = "UICanvas/MissionAccomplishedWindow";

    // Called from SetUp rather than from a constructor, so a derived fixture's override takes
    // effect.
    virtual std::string Difficulty() const { return "Easy"; }

    // Each ASSERT returns at once on failure, and GoogleTest then skips the test body, so no test
    // runs with a null scout or an unset launch point.
    void SetUp() override {
        _difficulty = DifficultyData(Difficulty());
        ASSERT_TRUE(_difficulty.is_object()) << "no difficulty '" << Difficulty() << "'";
        ASSERT_GT(_enemies.Total(), 1) << "the mission needs enemies to fight";
        // Read before Boot steps the first frame, so that time spent in loading and the menu
        // counts in differences from it.
        _startedAt = engine::Time::GameTime();
        ASSERT_TRUE(_game.Boot());
        ASSERT_TRUE(_game.EnterMission(kMission, Difficulty()));
        const auto scouts = _game.Live<ScoutDrone>();
        ASSERT_EQ(scouts.size(), 1u);
        _scout = scouts.front();
        const auto points = _game.Live<StrikeDroneSpawnPoint>();
        ASSERT_EQ(points.size(), 1u);
        _launchPoint = points.front()->GetTransform().GetPosition();
    }

    // One drone per enemy plus the difficulty's extra: 3 extra and 8 enemies give 11. Without the
    // key the sum is far below zero and matches no real count.
    int StartDrones() const {
        return _difficulty.value("AdditionalDrones", -1000) + _enemies.Total();
    }
    std::string HudLabel(std::string_view path) const { return _game.Label(_pilot.Hud(path)); }
    // The expected label has two lines, the translated title and then the formatted count.
    std::string ArsenalText(int drones) const {
        return _english("Arsenal") + "\n" + _english.Format("Drones", drones);
    }
    // The objective line of a kind, as shown (mark-up removed).
    std::string ObjectiveLine(const std::string& kind) const {
        const std::string name = _english(kind) + ": ";
        for (const std::string& line : SplitLines(_game.VisibleLabel(_pilot.Hud(kObjective)))) {
            // Matches only at the start of the line. The name includes the colon, so a kind whose
            // name merely begins another's does not match it.
            if (line.rfind(name, 0) == 0) {
                return line;
            }
        }
        return "<no line for " + kind + ">";
    }
    // With 2 destroyed out of 5 authored, the line ends in "2/5"; the total comes from the
    // mission's data, not from the enemies still in the scene.
    std::string CountLine(const std::string& kind, int destroyed) const {
        return _english(kind) + ": " + std::to_string(destroyed) + "/" +
               std::to_string(_enemies.Count(kind));
    }
    static std::string KindName(const EnemyBase& enemy) {
        return std::string(engine::EnumToString(enemy.EnemyId()));
    }
    // Counts wrecks still in the scene; an enemy whose object is already being removed drops out
    // of the number.
    int BrokenEnemies() const {
        int broken = 0;
        for (const EnemyBase* enemy : _game.Live<EnemyBase>()) {
            broken += enemy->IsDestroyed() ? 1 : 0;
        }
        return broken;
    }

    // The live enemy of that kind (any kind when empty) nearest to the launch point, or null.
    EnemyBase* NextTarget(const std::string& kind = {}) const {
        EnemyBase* nearest = nullptr;
        float best = 1e9f;
        for (EnemyBase* enemy : _game.Live<EnemyBase>()) {
            const float distance = glm::distance(enemy->GetTransform().GetPosition(), _launchPoint);
            // The strict comparison keeps the earlier enemy when two are equally far.
            if (!enemy->IsDestroyed() && (kind.empty() || KindName(*enemy) == kind) &&
                distance < best) {
                best = distance;
                nearest = enemy;
            }
        }
        return nearest;
    }
    Flight FlyAt(EnemyBase& enemy) {
        // Set before every flight, because FlyIntoTheGround leaves the pilot's aim height at 0.
        _pilot.SetAimHeight(1.5f);
        // The position is read anew each frame, so a moving enemy is followed; the enemy is held
        // by reference and has to outlive the flight.
        return _pilot.LaunchAndFly([&enemy] { return enemy.GetTransform().GetPosition(); });
    }
    // The ground's height under `p` (the battlefield's terrain; 0 without one).
    static float GroundAt(const glm::vec3& p) {
        auto* terrain = engine::World::Current().FindObjectOfType<engine::Terrain>();
        return terrain != nullptr ? terrain->HeightAt(p.x, p.z) : 0.0f;
    }
    // Into the ground a little ahead of the launch point, far from the roads.
    Flight FlyIntoTheGround() {
        glm::vec3 ground(_launchPoint.x, 0.0f, _launchPoint.z + 15.0f);
        // The target lies one metre below the surface, so the drone meets the terrain before
        // reaching it: ground at 12 gives a target at 11.
        ground.y = GroundAt(ground) - 1.0f;
        _pilot.SetAimHeight(0.0f);
        return _pilot.LaunchAndFly([ground] { return ground; });
    }
    // True also when the mission has stopped being active, so a caller that needs another launch
    // has to check which of the two happened.
    bool WaitForLaunch() {
        return _pilot.WaitForLaunch(
            [this] { return _scout->GetMissionStatus() != MissionStatus::Active; });
    }
    // The scout view at rest: across the battlefield's centre (the axis the scout drone circles)
    // at the start pitch, zoomed fully out. Waits for the camera to settle first.
    ::testing::AssertionResult ScoutViewAtRest() {
        _game.Frames(30);
        const engine::Camera* camera = _scout->GetCamera();
        if (camera == nullptr) {
            return ::testing::AssertionFailure() << "no scout camera";
        }
        const engine::Transform& view = camera->GetTransform();
        // Euler angles may come as 0 to 360, while the authored pitch can be negative: 350 becomes
        // -10.
        const auto signedAngle = [](float degrees) {
            return degrees > 180.0f ? degrees - 360.0f : degrees;
        };
        const float pitch = signedAngle(view.GetLocalEulerAngles().x);
        const glm::vec3 toCentre = _scout->GetTransform().GetPosition() - view.GetPosition();
        const glm::vec3 ahead = view.Forward();
        // Height is left out, so pitch does not affect the result. The 0.9999 limit below allows
        // about 0.8 degrees to either side.
        const float across = glm::dot(glm::normalize(glm::vec2(ahead.x, ahead.z)),
                                      glm::normalize(glm::vec2(toCentre.x, toCentre.z)));
        // The -1000 fallbacks lie outside any real angle, so a missing setting fails the check.
        const float startAngle = _settings.value("StartAngle", -1000.0f);
        const float maxFov = _settings.value("MaxFov", -1000.0f);
        if (std::abs(pitch - startAngle) > 0.5f || across < 0.9999f ||
            std::abs(camera->fieldOfView - maxFov) > 1e-3f) {
            return ::testing::AssertionFailure()
                   << "the scout view rests at pitch " << pitch << " (start " << startAngle << "), "
                   << glm::degrees(std::acos(std::min(across, 1.0f)))
                   << " deg beside the centre, field of view " << camera->fieldOfView << " (max "
                   << maxFov << ")";
        }
        return ::testing::AssertionSuccess();
    }
    int AdsSeen(const std::string& format) {
        return _game.Prefs().GetInt("CasSettings_" + format + "AdAmount");
    }
    // Waits until the rewarded-ad button at `path` can be pressed, presses it and watches the
    // ad for `seconds` (or to the end when negative), then closes it.
    ::testing::AssertionResult WatchRewardedAd(const std::string& path, double seconds) {
        const auto ready = [&] {
            const auto* group = _game.Ui().Find<engine::ui::CanvasGroup>(path);
            return group != nullptr && group->IsInteractable() && _game.Shown(path);
        };
        if (!_game.StepUntil(ready, 30 * 20)) {
            return ::testing::AssertionFailure() << "the ad button '" << path << "' stays unusable";
        }
        _game.ClickAndStep(path);
        if (!_pilot.AdShowing()) {
            return ::testing::AssertionFailure() << "no rewarded ad on screen";
        }
        // A negative `seconds` takes the authored length plus one second of margin. The cast drops
        // part frames: 5 seconds give 149, since kFrame as a float is slightly more than 1/30.
        const double watch =
            seconds >= 0.0 ? seconds
                           : ReadAssetJson("Sdk/ads.json").value("rewardedSeconds", 1000.0) + 1.0;
        _game.Frames(static_cast<int>(watch / PlayedGame::kFrame));
        if (!_game.ClickAndStep(MissionPilot::kAdClose)) {
            return ::testing::AssertionFailure() << "the ad cannot be closed";
        }
        // One more frame after the click's own, before the ad is expected to be gone.
        _game.Frames(1);
        if (_pilot.AdShowing()) {
            return ::testing::AssertionFailure() << "the ad stays on screen";
        }
        return ::testing::AssertionSuccess();
    }

    // The scout drone template's done colour as RRGGBB.
    static std::string DoneColourHex() {
        const nlohmann::json prefab = ReadAssetJson("Resources/Prefabs/Drones/ScoutDrone.json");
        for (const auto& component : prefab.value("components", nlohmann::json::array())) {
            if (component.value("$type", "") == "ScoutDrone") {
                const auto colour = component.value("_doneColor", std::vector<float>{});
                // A fourth value such as alpha is ignored.
                if (colour.size() >= 3) {
                    return fmt::format("{:02X}{:02X}{:02X}", Channel(colour[0]), Channel(colour[1]),
                                       Channel(colour[2]));
                }
            }
        }
        return "<no done colour>";
    }
    // Rounds to the nearest step: 0.5 gives 127.5, then 128, shown as 80. Inputs must lie in 0 to
    // 1 to fit two hex digits.
    static int Channel(float value) { return static_cast<int>(std::lround(value * 255.0f)); }

    const SceneEnemies _enemies{kMission};
    const nlohmann::json _settings = ReadAssetJson("Resources/Services/DroneSetupSettings.json");
    const EnglishTexts _english;
    nlohmann::json _difficulty;
    // Must stay above the pilot, which keeps a reference to it; members are built in declaration
    // order and destroyed in reverse.
    PlayedGame _game;
    MissionPilot _pilot{_game};
    ScoutDrone* _scout = nullptr;
    double _startedAt = 0.0;  // game time before Bootstrap loaded
    glm::vec3 _launchPoint{0.0f};
};

}  // namespace game::e2e
