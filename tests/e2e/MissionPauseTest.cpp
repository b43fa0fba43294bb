// The pause over a mission: what opens it (Escape, Back, a controller's Start, losing the
// focus), that the game clock stands still while it is open (a flying drone keeps its place
// and its battery), and where each of its buttons leads.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "engine/platform/InputDevices.h"
#include "engine/platform/Keyboard.h"
#include "engine/platform/PrefsStore.h"
#include "engine/runtime/Engine.h"
#include "game/core/IDrone.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/DroneSetupWindow.h"
#include "game/ui/PauseWindow.h"
#include "tests/e2e/support/MissionScenario.h"
#include "tests/e2e/support/OnScreenSticks.h"

namespace game::e2e {
namespace {

// Both prefixes end in a slash, so a button's name can follow directly:
// "UICanvas/PauseWindow/Panel/" and "Resume".
constexpr std::string_view kPause = "UICanvas/PauseWindow/Panel/";
constexpr std::string_view kConfirm = "UICanvas/ConfirmWindow/Panel/";
constexpr int kPadId = 4711;
// Straight up, clear of the ground.
constexpr StickValues kClimb{1.0f, 0.0f, 0.0f, 0.0f};

enum class Trigger { Escape, Back, Start, FocusLost };

class MissionPause : public MissionScenario {
protected:
    // Input devices and the quit request are static state that outlives the fixture. Left in
    // place, the pad or a pending quit from one test would reach the next test in the same
    // process.
    void TearDown() override {
        engine::InputDevices::Remove(kPadId);
        engine::Engine::CancelQuitRequest();
    }

    // Searches the live windows at each call, so no pointer to a closed window is ever kept.
    bool PauseOpen() const { return !_game.Live<PauseWindow>().empty(); }
    bool ConfirmOpen() const { return !_game.Live<ConfirmWindow>().empty(); }

    // Holds the key down for one frame and up for another, so that the game sees both states.
    // Without the frame after the release, a second press straight away would look like one long
    // press.
    void PressKey(engine::Key key) {
        engine::Keyboard::SetKey(key, true);
        _game.Frames(1);
        engine::Keyboard::SetKey(key, false);
        _game.Frames(1);
    }

    // Brings about one of the triggers through the same engine input state or pause call that the
    // game reads. Each way steps at least two frames, so callers take their readings of clock and
    // position afterwards.
    void Fire(Trigger trigger) {
        switch (trigger) {
            case Trigger::Escape:
                PressKey(engine::Key::Escape);
                break;
            case Trigger::Back:
                PressKey(engine::Key::Back);
                break;
            case Trigger::Start:
                // The pad is added once and reused by later calls in the same test; TearDown
                // removes it.
                if (engine::InputDevices::Find(kPadId) == nullptr) {
                    engine::InputDevices::Add(kPadId, engine::InputDeviceKind::GameController,
                                              "Test pad", 6, 15);
                }
                engine::InputDevices::SetButton(kPadId, engine::InputDevice::kControllerStart,
                                                true);
                _game.Frames(1);
                engine::InputDevices::SetButton(kPadId, engine::InputDevice::kControllerStart,
                                                false);
                _game.Frames(1);
                break;
            case Trigger::FocusLost:
                // Stands for the window losing and regaining the focus. The engine itself runs
                // again afterwards, so a clock that still stands is the work of the pause window.
                _game.Engine().SetPaused(true);
                _game.Frames(1);
                _game.Engine().SetPaused(false);
                _game.Frames(1);
                break;
        }
    }

    bool Click(std::string_view window, std::string_view button) {
        return _game.ClickAndStep(std::string(window) + std::string(button));
    }
};

// Runs the four triggers one after another in a single mission. Each round has to end with the
// pause closed, or the next could not tell its own window from the one left open.
TEST_F(MissionPause, EscapeBackStartAndFocusLossEachOpenThePauseThatStopsTheClock) {
    struct Case {
        const char* name;
        Trigger trigger;
    };
    const Case cases[] = {{"Escape", Trigger::Escape},
                          {"Back", Trigger::Back},
                          {"Start", Trigger::Start},
                          {"focus loss", Trigger::FocusLost}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(PauseOpen());
        Fire(c.trigger);
        // Counts the windows instead of asking whether one is open, so a trigger handled twice
        // would fail here.
        ASSERT_EQ(_game.Live<PauseWindow>().size(), 1u) << "one pause window opens";
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the game clock stands still";
        // The reading is compared exactly: at a time scale of 0, thirty more frames must add
        // nothing at all.
        const double pausedAt = engine::Time::GameTime();
        _game.Frames(30);
        EXPECT_EQ(engine::Time::GameTime(), pausedAt);
        EXPECT_TRUE(_game.Shown(std::string(kPause) + "Resume"));
        EXPECT_FALSE(engine::Engine::QuitRequested()) << "nothing quits the game";

        ASSERT_TRUE(Click(kPause, "Resume"));
        _game.Frames(1);
        EXPECT_FALSE(PauseOpen());
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "the clock runs again";
        // A few frames are needed before the clock can be seen to move past the paused reading.
        _game.Frames(3);
        EXPECT_GT(engine::Time::GameTime(), pausedAt);
    }

    // Escape on the open pause resumes.
    Fire(Trigger::Escape);
    ASSERT_TRUE(PauseOpen());
    Fire(Trigger::Escape);
    EXPECT_FALSE(PauseOpen());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(engine::Engine::QuitRequested());
}

// Flies by hand, frame by frame, because the pause has to fall in the middle of the flight. Place,
// charge and report count are recorded once the pause is open, compared after 90 paused frames,
// and must change again after Resume.
TEST_F(MissionPause, AFlyingDroneKeepsItsPlaceAndBatteryWhilePausedAndFliesOnAfterResume) {
    ASSERT_TRUE(WaitForLaunch());
    auto* spawner = _game.Get<IDroneSpawnerService>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_TRUE(_game.ClickAndStep(_pilot.Hud("FullInterface/Interface/Buttons/Launch")));
    ASSERT_TRUE(_pilot.CloseAdWhenAllowed());
    IDrone* drone = spawner->GetStrikeDrone();
    ASSERT_NE(drone, nullptr);
    // Empty until the first report arrives, so "no report yet" cannot be mistaken for a charge of
    // 0.
    std::optional<float> battery;
    int batteryReports = 0;
    // The handler updates the two locals above by reference, and the subscription is held in a
    // named variable to last for the whole test.
    const engine::Subscription batterySeen =
        drone->OnBatteryUpdate().Subscribe([&](DroneErrorType, float charge) {
            battery = charge;
            ++batteryReports;
        });

    OnScreenSticks sticks(_game.Ui(), PlayedGame::kStrikeHud);
    // Sixty frames of climbing take the drone away from the ground and give the battery time to
    // report. The sticks are set again before each frame.
    for (int frame = 0; frame < 60; ++frame) {
        sticks.Hold(kClimb);
        _game.Frames(1);
    }
    // The spawner still handing out the same pointer is the sign that the drone was not lost; this
    // is settled before drone is used again.
    ASSERT_EQ(spawner->GetStrikeDrone(), drone) << "the drone still flies";
    ASSERT_GT(batteryReports, 0) << "the battery reports as it drains";

    Fire(Trigger::Escape);
    ASSERT_TRUE(PauseOpen());
    const glm::vec3 pausedAt = drone->GetTransform().GetPosition();
    const std::optional<float> pausedBattery = battery;
    const int reportsBefore = batteryReports;
    // The climb is held all through the pause, so input that still reached the drone would show up
    // as movement.
    for (int frame = 0; frame < 90; ++frame) {
        sticks.Hold(kClimb);
        _game.Frames(1);
    }
    EXPECT_EQ(drone->GetTransform().GetPosition(), pausedAt) << "no physics while paused";
    EXPECT_EQ(battery, pausedBattery);
    EXPECT_EQ(batteryReports, reportsBefore) << "the battery does not drain while paused";
    const auto* motor = drone->GetTransform().GetComponentInChildren<engine::AudioSource>();
    ASSERT_NE(motor, nullptr);
    // Both are required: a stopped sound would be silent as well, but could not simply carry on
    // after Resume.
    EXPECT_TRUE(motor->IsPlaying() && motor->IsHeld()) << "the motor sound holds under the pause";

    ASSERT_TRUE(Click(kPause, "Resume"));
    int flown = 0;
    // Stops as soon as the spawner no longer returns this drone, so the pointer is not used after
    // a loss. The counter lives outside the loop to tell in which frame that happened.
    for (; flown < 45 && spawner->GetStrikeDrone() == drone; ++flown) {
        sticks.Hold(kClimb);
        _game.Frames(1);
    }
    ASSERT_EQ(spawner->GetStrikeDrone(), drone) << "lost after " << flown << " frames";
    EXPECT_GT(glm::distance(drone->GetTransform().GetPosition(), pausedAt), 1.0f)
        << "the drone flies on";
    EXPECT_FALSE(motor->IsHeld()) << "the motor is heard again";
    EXPECT_GT(batteryReports, reportsBefore) << "the battery drains again";
}

// Goes through the question twice: No must leave the mission, the pause and the stopped clock as
// they were, and only then does Yes leave for the menu.
TEST_F(MissionPause, EndMissionAsksFirstNoKeepsThePauseYesTakesThePlayerToTheMenu) {
    Fire(Trigger::Start);
    ASSERT_TRUE(PauseOpen());
    ASSERT_TRUE(Click(kPause, "EndMission"));
    ASSERT_TRUE(ConfirmOpen()) << "a question first";
    EXPECT_EQ(_game.Label(std::string(kConfirm) + "Message/"),
              "End this mission and return to the menu?");
    ASSERT_TRUE(Click(kConfirm, "No"));
    _game.Frames(1);
    EXPECT_FALSE(ConfirmOpen());
    EXPECT_TRUE(PauseOpen()) << "No goes back to the pause";
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(_game.SceneIs(kMission));

    ASSERT_TRUE(Click(kPause, "EndMission"));
    ASSERT_TRUE(Click(kConfirm, "Yes"));
    // Waits for the scene and the curtain together, as the menu scene can be current while the
    // curtain still covers it.
    ASSERT_TRUE(_game.StepUntil([&] { return _game.SceneIs("Menu") && !_game.CurtainUp(); }))
        << "the menu comes back and the curtain lifts";
    EXPECT_TRUE(_game.Shown(PlayedGame::kMenu));
    // The time scale is static and survives the change of scene, so leaving through the pause has
    // to set it back or the menu would stand still.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "the clock runs in the menu";
    EXPECT_FALSE(PauseOpen());
}

TEST_F(MissionPause, DroneSetupOpensOverThePauseAndClosingItReturnsToThePause) {
    Fire(Trigger::Escape);
    ASSERT_TRUE(Click(kPause, "DroneSetup"));
    ASSERT_EQ(_game.Live<DroneSetupWindow>().size(), 1u);
    EXPECT_TRUE(PauseOpen()) << "under the set-up";
    // Checked with both windows open and again after the upper one closes, since neither step may
    // start the clock under the pause.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

    // Escape backs out of the set-up to the pause, not out of the pause.
    Fire(Trigger::Escape);
    EXPECT_TRUE(_game.Live<DroneSetupWindow>().empty());
    EXPECT_TRUE(PauseOpen());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(_game.Shown(std::string(kPause) + "Resume"));
}

// Compares the play time stored on disk with the game clock, with a long pause in between to show
// up any paused time that was counted.
TEST_F(MissionPause, QuitGameEndsTheRunWithTheProgressSaved) {
    _game.Frames(30 * 3);  // some play time to save
    Fire(Trigger::FocusLost);
    ASSERT_TRUE(PauseOpen());
    // Game time since the start of the mission, read once the pause is open. The clock stands
    // still from here, so the ten seconds below do not add to it.
    const double played = engine::Time::GameTime() - _startedAt;
    _game.Frames(30 * 10);  // ten seconds paused count for nothing
    ASSERT_TRUE(Click(kPause, "QuitGame"));
    EXPECT_TRUE(engine::Engine::QuitRequested()) << "the run ends";
    // The path is taken while the game is still up; the file is opened again only after the
    // shutdown, to read what was really stored.
    const std::filesystem::path prefsFile = _game.DataFolder() / "prefs.sqlite3";
    _game.Engine().Shutdown();

    engine::PrefsStore stored(prefsFile);
    ASSERT_TRUE(stored.HasKey("ProgressData")) << "the progress is saved";
    // Damaged text gives a value that is no object rather than an exception, and the next
    // assertion rejects it.
    const auto progress = nlohmann::json::parse(stored.GetString("ProgressData"), nullptr, false);
    ASSERT_TRUE(progress.is_object());
    // The fallback of -1 makes a missing field fail the check for a positive time.
    const auto playTime = progress.value("PlayTimeSec", -1L);
    EXPECT_GT(playTime, 0);
    // One second is allowed for rounding: 3.4 seconds played permits at most 4, while counting the
    // ten paused seconds would give about 13.
    EXPECT_LE(playTime, static_cast<long>(played) + 1) << "the paused time is not play time";
}

}  // namespace
}  // namespace game::e2e
