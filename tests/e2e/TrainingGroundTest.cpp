// The training ground's guided first flight, played from the menu: each prompt gives way to the
// next once the pilot has done what it asks (climb and come down, turn, fly through a gate, hit
// a standing and then a moving target); a pilot who goes straight for a target skips the flying
// lessons; the prompt never takes a press meant for the sticks below it and steps aside while the
// game is paused. Each gate stands between its two poles.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "game/core/IDrone.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/core/IInputWrapperService.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemySpawnPoint.h"
#include "game/training/TrainingGate.h"
#include "game/training/TrainingGuide.h"
#include "tests/e2e/support/AuthoredData.h"
#include "tests/e2e/support/MissionPilot.h"
#include "tests/e2e/support/PlayedGame.h"
#include "tests/e2e/support/StrikeGuidance.h"

namespace game::e2e {
namespace {

constexpr std::string_view kPrompt = "UICanvas/TrainingPrompt";
constexpr std::string_view kPromptText = "UICanvas/TrainingPrompt/Panel/Text";

// The direction along the ground.
glm::vec3 Level(glm::vec3 direction) {
    direction.y = 0.0f;
    return glm::normalize(direction);
}

class TrainingGround : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_game.Boot());
        ASSERT_TRUE(_game.EnterMission("LearningCenter", "Normal"));
        _game.Frames(2);
        const auto guides = _game.Live<TrainingGuide>();
        ASSERT_EQ(guides.size(), 1u) << "the training ground has its guide";
        _guide = guides.front();
    }

    // The prompt on screen, or "" when none shows.
    std::string Prompt() const {
        return _game.Shown(kPrompt) ? _game.VisibleLabel(kPromptText) : std::string();
    }
    // Notes the prompt when it has changed since it was last noted.
    void Note() {
        const std::string now = Prompt();
        if (_seen.empty() || _seen.back() != now) {
            _seen.push_back(now);
        }
    }

    // The nearest enemy left that stands still (false) or drives a route (true).
    EnemyBase* NearestEnemy(glm::vec3 from, bool moving) const {
        EnemyBase* nearest = nullptr;
        float best = 1e9f;
        for (EnemyBase* enemy : _game.Live<EnemyBase>()) {
            const auto* point =
                enemy->GetTransform().GetParent()->GetGameObject().GetComponent<EnemySpawnPoint>();
            if (enemy->IsDestroyed() || point == nullptr || point->HasRoute() != moving) {
                continue;
            }
            const float distance = glm::distance(enemy->GetTransform().GetPosition(), from);
            if (distance < best) {
                best = distance;
                nearest = enemy;
            }
        }
        return nearest;
    }

    // The stick guidance with the player's pitch setting.
    StrikeGuidance Guidance() {
        const auto* setup = _game.Get<IDroneSetupService>();
        return StrikeGuidance(setup != nullptr && setup->PitchInversion() == SetupBool::On,
                              PlayedGame::kFrame);
    }

    // Flies one drone at the nearest enemy of that kind until it is gone.
    Flight Strike(bool moving) {
        StrikeGuidance guidance = Guidance();
        EnemyBase* target = nullptr;
        return _pilot.LaunchAndSteer(
            [&](const engine::Transform& drone) {
                Note();
                if (target == nullptr) {
                    target = NearestEnemy(drone.GetPosition(), moving);
                }
                return guidance.Steer(drone, target != nullptr
                                                 ? target->GetTransform().GetPosition()
                                                 : drone.GetPosition());
            },
            30 * 60);
    }

    PlayedGame _game;
    MissionPilot _pilot{_game};
    TrainingGuide* _guide = nullptr;
    std::vector<std::string> _seen;
    const EnglishTexts _texts;
};

TEST_F(TrainingGround, TeachesEachLessonOnceThePilotHasDoneIt) {
    Note();
    EXPECT_EQ(_seen.back(), _texts("TrainingLaunch")) << "the first prompt asks for a launch";

    // The first flight: up and down, round, through the nearest gate, then into the ground.
    enum class Phase { Climb, Descend, Turn, Gate, Target };
    Phase phase = Phase::Climb;
    StrikeGuidance guidance = Guidance();
    float launchHeight = 0.0f;
    float peak = 0.0f;
    glm::vec3 aim{0.0f};
    glm::vec3 gate{0.0f};
    glm::vec3 beyond{0.0f};
    bool diving = false;
    const Flight first = _pilot.LaunchAndSteer(
        [&](const engine::Transform& drone) -> StickValues {
            Note();
            const glm::vec3 at = drone.GetPosition();
            const TrainingCourse& course = _guide->Course();
            switch (phase) {
                case Phase::Climb:
                    if (launchHeight == 0.0f) {
                        launchHeight = at.y;
                        aim = at + Level(drone.Forward()) * 40.0f + glm::vec3(0.0f, 25.0f, 0.0f);
                    }
                    if (at.y > launchHeight + 9.0f) {
                        phase = Phase::Descend;
                        peak = at.y;
                        aim = at + Level(drone.Forward()) * 40.0f - glm::vec3(0.0f, 12.0f, 0.0f);
                    }
                    return guidance.Steer(drone, aim);
                case Phase::Descend:
                    peak = std::max(peak, at.y);
                    if (at.y < peak - 5.0f) {
                        phase = Phase::Turn;
                    }
                    return guidance.Steer(drone, aim);
                case Phase::Turn:
                    if (course.IsShown(TrainingStep::Turn)) {
                        phase = Phase::Gate;
                        float nearest = 1e9f;
                        for (const TrainingGate* g : _game.Live<TrainingGate>()) {
                            const engine::Transform& frame = g->GetTransform();
                            const glm::vec3 middle = frame.GetPosition() + frame.Up() * 5.0f;
                            if (glm::distance(middle, at) < nearest) {
                                nearest = glm::distance(middle, at);
                                gate = middle;
                                const float side = glm::dot(at - middle, frame.Forward());
                                beyond = middle - frame.Forward() * (side > 0.0f ? 40.0f : -40.0f) +
                                         glm::vec3(0.0f, 8.0f, 0.0f);
                            }
                        }
                    }
                    return {0.4f, 1.0f, 0.0f, 0.0f};
                case Phase::Gate:
                    if (course.IsShown(TrainingStep::Gate)) {
                        phase = Phase::Target;
                    }
                    // Through the middle, then straight on beyond it.
                    return guidance.Steer(
                        drone, glm::distance(at, beyond) < glm::distance(gate, beyond) + 2.0f
                                   ? beyond
                                   : gate);
                case Phase::Target:
                    // Lessons learnt: this drone goes down on the grass beyond the gate.
                    if (!diving) {
                        diving = true;
                        aim = at + Level(drone.Forward()) * 10.0f - glm::vec3(0.0f, 30.0f, 0.0f);
                    }
                    return guidance.Steer(drone, aim);
            }
            return {};
        },
        30 * 120);
    ASSERT_TRUE(first.ended) << "the first drone reached its end; phase " << static_cast<int>(phase)
                             << " at " << first.lastSeen.x << " " << first.lastSeen.y << " "
                             << first.lastSeen.z;
    _game.Frames(2);
    Note();
    ASSERT_EQ(_guide->Course().Current(), TrainingStep::StandingTarget)
        << "the first flight taught: " << engine::EnumToString(_guide->Course().Current());

    // Then one drone onto a standing target and one onto a moving one.
    for (const bool moving : {false, true}) {
        ASSERT_TRUE(_pilot.WaitForLaunch([] { return false; }));
        const Flight strike = Strike(moving);
        ASSERT_TRUE(strike.ended);
        _game.Frames(2);
        Note();
    }
    EXPECT_EQ(_guide->Course().Current(), TrainingStep::Done);

    const std::vector<std::string> expected = {
        _texts("TrainingLaunch"),         _texts("TrainingClimb"),
        _texts("TrainingTurn"),           _texts("TrainingGate"),
        _texts("TrainingStandingTarget"), _texts("TrainingRelaunch"),
        _texts("TrainingStandingTarget"), _texts("TrainingRelaunch"),
        _texts("TrainingMovingTarget"),   _texts("TrainingDone")};
    EXPECT_EQ(_seen, expected);

    // The last word stays a while, then the screen is the pilot's again.
    EXPECT_TRUE(_game.StepUntil([&] { return Prompt().empty(); }, 30 * 10))
        << "the prompt goes once the course is done";
}

TEST_F(TrainingGround, APilotWhoGoesStraightForATargetSkipsTheFlyingLessons) {
    const Flight flight = Strike(false);
    ASSERT_TRUE(flight.ended);
    _game.Frames(2);
    const TrainingCourse& course = _guide->Course();
    for (const TrainingStep step : {TrainingStep::Launch, TrainingStep::Climb, TrainingStep::Turn,
                                    TrainingStep::Gate, TrainingStep::StandingTarget}) {
        EXPECT_TRUE(course.IsShown(step)) << engine::EnumToString(step);
    }
    EXPECT_EQ(course.Current(), TrainingStep::MovingTarget);
    EXPECT_EQ(Prompt(), _texts("TrainingRelaunch"));
}

TEST_F(TrainingGround, ThePromptLetsAPressThroughToTheStickBelowIt) {
    auto* spawner = _game.Get<IDroneSpawnerService>();
    auto* input = _game.Get<IInputWrapperService>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(_game.ClickAndStep(_pilot.Hud("FullInterface/Interface/Buttons/Launch")));
    ASSERT_TRUE(_pilot.CloseAdWhenAllowed());
    ASSERT_NE(spawner->GetStrikeDrone(), nullptr);
    _game.Frames(2);
    ASSERT_EQ(Prompt(), _texts("TrainingClimb"));

    // A thumb put down on the prompt's left half, in the left stick's zone, and pushed up.
    const auto centre = _game.Ui().ScreenCenter(kPrompt);
    ASSERT_TRUE(centre.has_value());
    const glm::vec2 down = *centre - glm::vec2(150.0f, 0.0f);
    _game.Ui().Press(1, down);
    _game.Frames(1);
    _game.Ui().Move(1, down + glm::vec2(0.0f, 60.0f));
    _game.Frames(2);
    const float throttle = input->ThrottleInput();
    _game.Ui().Release(1, down + glm::vec2(0.0f, 60.0f));
    _game.Frames(1);
    EXPECT_GT(std::abs(throttle), 0.1f) << "the press reached the left stick";
}

TEST_F(TrainingGround, ThePromptStepsAsideWhileTheGameIsPaused) {
    ASSERT_EQ(Prompt(), _texts("TrainingLaunch"));
    // The window losing focus opens the pause.
    _game.Engine().SetPaused(true);
    _game.Frames(1);
    _game.Engine().SetPaused(false);
    _game.Frames(2);
    ASSERT_TRUE(_game.Shown("UICanvas/PauseWindow")) << "the pause is open";
    EXPECT_EQ(Prompt(), "") << "no prompt over the pause";
    ASSERT_TRUE(_game.ClickAndStep("UICanvas/PauseWindow/Panel/Resume"));
    _game.Frames(1);
    EXPECT_EQ(Prompt(), _texts("TrainingLaunch")) << "the prompt is back after the pause";
}

TEST_F(TrainingGround, EachGateStandsBetweenItsTwoPolesOnTheGround) {
    const auto gates = _game.Live<TrainingGate>();
    ASSERT_FALSE(gates.empty());
    for (const TrainingGate* gate : gates) {
        const engine::Transform& frame = gate->GetTransform();
        SCOPED_TRACE(frame.GetGameObject().GetName());
        ASSERT_EQ(frame.ChildCount(), 2u) << "two poles";
        for (const engine::Transform* pole : frame.Children()) {
            // Where the pole stands in the gate's own frame: at one end of the opening.
            const glm::vec3 at = frame.InverseTransformPoint(pole->GetPosition());
            EXPECT_NEAR(std::abs(at.x), 0.5f * gate->Width(), 0.05f)
                << pole->GetGameObject().GetName();
            EXPECT_NEAR(at.z, 0.0f, 0.05f);
            EXPECT_NEAR(at.y, 0.0f, 1.0f) << "its foot is on the ground by the gate";
        }
    }
}

}  // namespace
}  // namespace game::e2e
