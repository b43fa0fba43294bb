#pragma once
// A pilot inside the game for bots, benchmarks and soaks: plays missions through the player's
// own input path. Buttons are pressed as pointer presses on their widgets (the menu's mission
// card, the difficulty card, the scout HUD's Launch, ad and result windows), the strike drone
// flies on the on-screen stick axes of the input wrapper. For a win each drone rams the nearest
// live enemy; for a loss it goes into the ground away from every target. The pilot waits on game
// state, never on frame counts of other threads, and gives a mission up after a game-time limit.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/ILoopSystem.h"
#include "engine/core/Ref.h"
#include "engine/ui/WidgetFinder.h"
#include "game/autoplay/AutoplayMission.h"
#include "game/autoplay/StrikeGuidance.h"
#include "game/core/MissionId.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

class EnemyBase;
class IDroneSpawnerService;
class IInputWrapperService;
class ScoutDrone;

class AutoplayPilot final : public engine::ILoopSystem {
public:
    // Game seconds a mission may take before the pilot gives it up.
    static constexpr double kDefaultTimeLimit = 600.0;

    // Plays `plan` in order from the menu; the engine runs Bootstrap (or is about to). A mission
    // without a scene goes to the next battlefield of the build in the menu's order.
    AutoplayPilot(engine::Engine& engine, std::vector<AutoplayMission> plan,
                  double timeLimitSeconds = kDefaultTimeLimit);
    ~AutoplayPilot() override;
    AutoplayPilot(const AutoplayPilot&) = delete;
    AutoplayPilot& operator=(const AutoplayPilot&) = delete;

    void Update(float deltaTime) override;

    // Every mission of the plan is over (or the pilot cannot go on).
    bool Finished() const { return _phase == Phase::Done; }
    const std::vector<AutoplayResult>& Results() const { return _results; }
    // 0 when every mission ended as asked, 2 when a scene is no mission, 3 otherwise.
    int ExitStatus() const;
    // Called once each mission has ended, with its result.
    void SetOnMissionEnd(std::function<void(const AutoplayResult&)> handler) {
        _onMissionEnd = std::move(handler);
    }

    // Once done, ask the engine's run to end (a program run; tests step the engine themselves).
    void SetQuitWhenDone(bool quit) { _quitWhenDone = quit; }

    static std::optional<GameDifficultyId> ParseDifficulty(std::string_view name);
    static std::optional<AutoplayGoal> ParseGoal(std::string_view name);

private:
    enum class Phase { Menu, Difficulty, Entering, Playing, Result, Leaving, Done };

    const AutoplayMission& Current() const { return _plan[_next]; }
    void InMenu();
    void InDifficulty();
    void Entering();
    void Playing(float deltaTime);
    void InResult();
    void Leaving();

    void Fly(float deltaTime);
    glm::vec3 AimPoint();
    EnemyBase* NearestEnemy(glm::vec3 from) const;
    // How high the drone must aim to clear the obstacle between it and `to` (the top of the
    // first fence, building or rock in the way, and a margin); -infinity when the way is clear.
    static float OverObstacles(glm::vec3 from, glm::vec3 to);
    void ReleaseSticks();
    void EndMission(MissionStatus outcome);
    void NextMission();

    // A pointer press and release on the widget, routed by the next frame; false when it is
    // not on screen or the previous press is too recent.
    bool Click(std::string_view path);
    // False after turning the mouse wheel over the mission list toward a card outside it.
    bool CardInView(std::string_view path);
    bool Shown(std::string_view path) const;
    // A full-screen ad or a rating request is handled; true when one was on screen.
    bool HandleInterruptions(bool flying);
    bool AdShowing();
    double Now() const;

    engine::Engine& _engine;
    engine::ui::WidgetFinder _ui;
    std::vector<AutoplayMission> _plan;
    double _timeLimit;
    std::size_t _next = 0;
    std::size_t _turn = 0;  // battlefields chosen for missions without a scene
    Phase _phase = Phase::Menu;
    std::vector<AutoplayResult> _results;
    AutoplayResult _current;
    std::function<void(const AutoplayResult&)> _onMissionEnd;

    std::string _missionName;  // the menu card's name of the current mission
    MissionId _missionId = MissionId::None;
    bool _devCard = false;     // its card is a dimmed developer's card that takes no press
    double _phaseStart = 0.0;  // game time the phase began
    double _missionStart = 0.0;
    int _clickGap = 0;    // frames to wait before the next press
    bool _sticksHeld = false;
    bool _quitWhenDone = false;
    bool _enemiesSeen = false;

    ScoutDrone* _scout = nullptr;  // valid while the mission scene is up (Ref below)
    engine::Ref<ScoutDrone> _scoutRef;
    IDroneSpawnerService* _spawner = nullptr;
    IInputWrapperService* _input = nullptr;
    engine::Ref<EnemyBase> _target;
    std::optional<glm::vec3> _missAim;  // where a losing drone goes down
    engine::Ref<engine::GameObject> _adsRoot;
    glm::vec3 _launchPoint{0.0f};
    StrikeGuidance _guidance{false};
    engine::Subscription _spawned;
    engine::Subscription _destroyed;
};

}  // namespace game
