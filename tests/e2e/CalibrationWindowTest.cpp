// The stick calibration as a player goes through it in the game: opened from the settings tab,
// stepped through with the window's own buttons while the sticks move, saved, and in force again
// when the game is started anew and the same model is plugged in; Reset from the window puts
// the device back to reading as it reports.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/InputDevices.h"
#include "engine/platform/Keyboard.h"
#include "tests/e2e/support/PlayedGame.h"
#include "tests/support/TempDir.h"

namespace game::e2e {
namespace {

// Drives the calibration window through two game runs that share one data directory, so what the
// first run saves is all the second has to start from. The fixture fakes a transmitter by writing
// raw axis values and reads back the slots they land in. Keyboard and device state is static and
// outlives a game, so it is cleared around each run. Within a run the order matters: set the
// sticks, step a frame, then press the window's button.
constexpr std::string_view kWindow = "UICanvas/CalibrationWindow/Panel/";
constexpr const char* kModel = "03000000091200005b4f000000000000";

std::string Window(std::string_view rest) {
    return std::string(kWindow) + std::string(rest);
}

class CalibrationWindowTest : public ::testing::Test {
protected:
    CalibrationWindowTest() { Clear(); }
    ~CalibrationWindowTest() override { Clear(); }
    static void Clear() {
        engine::Keyboard::Reset();
        engine::InputDevices::Clear();
    }

    std::unique_ptr<PlayedGame> Start() {
        engine::EngineOptions options = PlayedGameOptions();
        // Both runs get the same directory, which belongs to the fixture and so outlasts each
        // game.
        options.dataDir = _data.Path();
        auto game = std::make_unique<PlayedGame>(std::move(options));
        // EXPECT rather than ASSERT, because a gtest ASSERT can't be used in a function that
        // returns a value; a failed boot is recorded and the test goes on.
        EXPECT_TRUE(game->Boot());
        return game;
    }
    // A transmitter that sends roll on axis 2 turned round, throttle 0, yaw 1, pitch 3.
    static void Plug(int id) {
        engine::InputDevices::Add(id, engine::InputDeviceKind::Joystick, "Sky transmitter", 4, 2,
                                  kModel);
    }
    static void Hold(int id, float throttle, float yaw, float pitch, float roll) {
        engine::InputDevices::SetAxis(id, 0, throttle);
        engine::InputDevices::SetAxis(id, 1, yaw);
        // Roll goes out negated: a roll of 0.8 is sent as -0.8 on raw axis 2, and calibration has
        // to turn it back.
        engine::InputDevices::SetAxis(id, 2, -roll);
        engine::InputDevices::SetAxis(id, 3, pitch);
    }
    static float Slot(int id, int slot) {
        const engine::InputDevice* device = engine::InputDevices::Find(id);
        // -9 lies outside the stick range of -1 to 1, so a device that isn't found fails the
        // checks instead of passing as a centred stick.
        return device != nullptr ? device->axes[static_cast<std::size_t>(slot)] : -9.0f;
    }

    engine::testing::TempDir _data;
};

TEST_F(CalibrationWindowTest, ASessionSavedInTheWindowHoldsInTheNextRunAndResetUndoesIt) {
    {
        const auto game = Start();
        ASSERT_TRUE(game->ClickAndStep(std::string(PlayedGame::kMenu) + "Tabs/Controls"));
        ASSERT_TRUE(game->ClickAndStep(std::string(PlayedGame::kMenu) +
                                       "Content/Controls/Calibration/Open"));
        ASSERT_TRUE(game->Shown("UICanvas/CalibrationWindow"));
        Plug(1);
        game->Frames(1);
        EXPECT_EQ(game->Label(Window("Device")), "Sky transmitter");

        struct Step {
            float throttle, yaw, pitch, roll;
        };
        // Sticks at rest first, then each stick alone to both ends, in the order throttle, yaw,
        // pitch, roll. Each row takes one press of Next, and after the ninth the button is gone.
        const Step steps[] = {{0, 0, 0, 0},  {1, 0, 0, 0},  {-1, 0, 0, 0},
                              {0, 1, 0, 0},  {0, -1, 0, 0}, {0, 0, 1, 0},
                              {0, 0, -1, 0}, {0, 0, 0, 1},  {0, 0, 0, -1}};
        for (const Step& s : steps) {
            Hold(1, s.throttle, s.yaw, s.pitch, s.roll);
            game->Frames(1);
            ASSERT_TRUE(game->Shown(Window("Next")));
            ASSERT_TRUE(game->ClickAndStep(Window("Next"))) << game->Label(Window("Instruction"));
        }
        EXPECT_EQ(game->Label(Window("Instruction")),
                  "Done. Move the sticks to check them, then save");
        EXPECT_FALSE(game->Shown(Window("Next")));
        // The window counts axes from one, so raw axis 2 is shown as Axis 3.
        EXPECT_EQ(game->Label(Window("Axis3/Label")), "Axis 3: Roll");
        Hold(1, 0, 0, 0, 0);
        ASSERT_TRUE(game->ClickAndStep(Window("Save")));
        game->Frames(1);
        EXPECT_FALSE(game->Shown("UICanvas/CalibrationWindow")) << "saved, the window closes";
        Hold(1, 0.0f, 0.0f, 0.0f, 0.8f);
        EXPECT_NEAR(Slot(1, 0), 0.8f, 0.03f) << "roll reaches the roll slot";
        engine::InputDevices::Remove(1);
        game->Frames(1);
    }
    Clear();
    {
        const auto game = Start();
        // Another id with the same model string, so the calibration must be found by model and not
        // by id.
        Plug(7);
        game->Frames(1);
        Hold(7, 0.0f, 0.0f, 0.0f, 0.8f);
        EXPECT_NEAR(Slot(7, 0), 0.8f, 0.03f) << "the next run knows the model's calibration";
        Hold(7, 0.6f, 0.0f, 0.0f, 0.0f);
        EXPECT_NEAR(Slot(7, 2), 0.6f, 0.03f) << "throttle in the throttle slot";

        ASSERT_TRUE(game->ClickAndStep(std::string(PlayedGame::kMenu) + "Tabs/Controls"));
        ASSERT_TRUE(game->ClickAndStep(std::string(PlayedGame::kMenu) +
                                       "Content/Controls/Calibration/Open"));
        game->Frames(1);
        ASSERT_TRUE(game->ClickAndStep(Window("Reset")));
        Hold(7, 0.6f, 0.0f, 0.0f, 0.0f);
        EXPECT_FLOAT_EQ(Slot(7, 0), 0.6f) << "reset: raw axis 0 reads as it comes";
        // Raw axis 2 now carries the negated zero roll, and -0 equals 0 in this comparison.
        EXPECT_FLOAT_EQ(Slot(7, 2), 0.0f);
        EXPECT_EQ(game->Label(Window("Instruction")),
                  "Let go of the sticks and put the throttle half way, then press Next")
            << "and the session starts over";
    }
}

}  // namespace
}  // namespace game::e2e
