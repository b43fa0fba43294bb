// The controls page and the commands it binds, in the whole game: a key rebound on the page
// holds, a key another action holds is refused with that action named, a controller button
// binds by being pressed, and the next run of the game reads them all back; in a mission the
// launch, end-of-flight and pause keys do what the HUD's buttons do.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/InputDevices.h"
#include "engine/platform/Keyboard.h"
#include "game/core/IControllerService.h"
#include "game/core/IDroneSpawnerService.h"
#include "game/ui/PauseWindow.h"
#include "tests/e2e/support/MissionScenario.h"
#include "tests/e2e/support/PlayedGame.h"
#include "tests/support/TempDir.h"

namespace game::e2e {
namespace {

// Drives the page by clicks and judges it by the texts of its labels, while keys and buttons are
// fed into the static state of engine::Keyboard and engine::InputDevices. That state belongs to no
// single game, so the page's fixture clears it around a test and between two games of one test.
// Two games opened by the same test share a data folder, the path by which a binding travels from
// one to the next. The mission test leaves the page alone and changes its binding through
// IControllerService.
constexpr std::string_view kPage = "UICanvas/ControlsWindow/Panel/";

std::string Page(std::string_view rest) {
    return std::string(kPage) + std::string(rest);
}

// A key tapped between frames, as the platform reports a press and a release.
void Tap(PlayedGame& game, engine::Key key) {
    // The press and the release each get a frame of their own, so the game runs once with the key
    // down and once with it up before the next step.
    engine::Keyboard::SetKey(key, true);
    game.Frames(1);
    engine::Keyboard::SetKey(key, false);
    game.Frames(1);
}

class ControlsPage : public ::testing::Test {
protected:
    // Cleared on both sides, so that keys and devices left by an earlier test do not leak in, nor
    // this test's leak out.
    ControlsPage() { Clear(); }
    ~ControlsPage() override { Clear(); }
    static void Clear() {
        engine::Keyboard::Reset();
        engine::InputDevices::Clear();
    }
    // Boots a new game and clicks through the menu to the page. A function that returns a value
    // cannot use ASSERT, so a failed step is recorded and the game is returned all the same.
    std::unique_ptr<PlayedGame> Open() {
        engine::EngineOptions options = PlayedGameOptions();
        options.dataDir = _data.Path();
        auto game = std::make_unique<PlayedGame>(std::move(options));
        EXPECT_TRUE(game->Boot());
        EXPECT_TRUE(game->ClickAndStep(std::string(PlayedGame::kMenu) + "Tabs/Controls"));
        EXPECT_TRUE(
            game->ClickAndStep(std::string(PlayedGame::kMenu) + "Content/Controls/Bindings/Open"));
        game->Frames(1);
        EXPECT_TRUE(game->Shown("UICanvas/ControlsWindow"));
        return game;
    }
    // Owned by the fixture, so the folder outlives the games, which are locals of the test body.
    engine::testing::TempDir _data;
};

TEST_F(ControlsPage, ARebindHoldsAClashIsRefusedAndTheNextRunReadsThemBack) {
    {
        // This block ends the first game before the second opens, so the second has only the data
        // folder to learn the bindings from.
        const auto game = Open();
        EXPECT_EQ(game->Label(Page("Throttle/Key1/Label")), "W");
        EXPECT_EQ(game->Label(Page("Pitch/Key1/Label")), "Up");
        EXPECT_EQ(game->Label(Page("Launch/Button/Label")), "Button 1");

        ASSERT_TRUE(game->ClickAndStep(Page("Throttle/Key1")));
        EXPECT_EQ(game->Label(Page("Hint")), "Press a key for: Throttle up");
        Tap(*game, engine::Key::I);
        EXPECT_EQ(game->Label(Page("Throttle/Key1/Label")), "I");
        EXPECT_EQ(game->Label(Page("Hint")), "Throttle up: I");

        ASSERT_TRUE(game->ClickAndStep(Page("Yaw/Key2")));
        Tap(*game, engine::Key::I);
        EXPECT_EQ(game->Label(Page("Hint")), "I is already used for: Throttle up");
        EXPECT_EQ(game->Label(Page("Yaw/Key2/Label")), "A") << "the clash changed nothing";

        engine::InputDevices::Add(3, engine::InputDeviceKind::GameController, "Gamepad", 6, 15);
        game->Frames(1);
        ASSERT_TRUE(game->ClickAndStep(Page("Launch/Button")));
        // Buttons are indexed from zero and labelled from one: index 4 shows as "Button 5".
        engine::InputDevices::SetButton(3, 4, true);
        game->Frames(1);
        engine::InputDevices::SetButton(3, 4, false);
        game->Frames(1);
        EXPECT_EQ(game->Label(Page("Launch/Button/Label")), "Button 5");
        ASSERT_TRUE(game->ClickAndStep(Page("Close")));
    }
    // Takes the gamepad away again, so the second game shows the stored button with no device
    // plugged in.
    Clear();
    {
        const auto game = Open();
        EXPECT_EQ(game->Label(Page("Throttle/Key1/Label")), "I") << "stored";
        EXPECT_EQ(game->Label(Page("Launch/Button/Label")), "Button 5");
        ASSERT_TRUE(game->ClickAndStep(Page("Defaults")));
        EXPECT_EQ(game->Label(Page("Throttle/Key1/Label")), "W");
        EXPECT_EQ(game->Label(Page("Launch/Button/Label")), "Button 1");
        const auto* controllers = game->Get<IControllerService>();
        ASSERT_NE(controllers, nullptr);
        // Compares the whole set with a default-constructed one, where the labels above cover two
        // rows.
        EXPECT_EQ(controllers->Bindings(), ControlBindings{});
    }
}

class BoundCommands : public MissionScenario {
protected:
    // Looked up afresh on each call, because the drone comes and goes with the flight; null means
    // none is flying.
    IDrone* Drone() const {
        auto* spawner = _game.Get<IDroneSpawnerService>();
        return spawner != nullptr ? spawner->GetStrikeDrone() : nullptr;
    }
    bool PauseOpen() const { return !_game.Live<PauseWindow>().empty(); }
};

TEST_F(BoundCommands, LaunchEndOfFlightAndPauseAnswerTheirKeys) {
    ASSERT_EQ(Drone(), nullptr);
    Tap(_game, engine::Key::Space);
    ASSERT_TRUE(_pilot.CloseAdWhenAllowed());
    ASSERT_NE(Drone(), nullptr) << "Space launches, as the Launch button does";

    _game.Frames(30);
    ASSERT_NE(Drone(), nullptr);
    Tap(_game, engine::Key::X);
    _game.Frames(5);
    EXPECT_EQ(Drone(), nullptr) << "X ends the flight";
    // Waits at most 300 frames, ten seconds of game time.
    EXPECT_TRUE(_game.StepUntil([&] { return _pilot.LaunchOffered(); }, 30 * 10))
        << "and the scout view comes back";

    auto* controllers = _game.Get<IControllerService>();
    ASSERT_NE(controllers, nullptr);
    // This is a copy: the new key counts only once SaveBindings hands the set back. The nullopt
    // below means that P clashed with no other action.
    ControlBindings bindings = controllers->Bindings();
    ASSERT_EQ(bindings.BindKey(BindingSlot::Pause, engine::Key::P), std::nullopt);
    controllers->SaveBindings(bindings);
    Tap(_game, engine::Key::P);
    EXPECT_TRUE(PauseOpen()) << "the rebound pause key pauses";
    Tap(_game, engine::Key::Escape);
    EXPECT_FALSE(PauseOpen()) << "Escape still goes back";
}

}  // namespace
}  // namespace game::e2e
