// The stick calibration opened from the menu's controls tab, in a window at 16:9 and on a phone
// held upright, in English and in Russian: half way through a session on a transmitter with six
// axes, the found channels name their rows, the knobs stand where the sticks are, and every
// caption fits.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "engine/platform/InputDevices.h"
#include "engine/platform/Keyboard.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/CalibrationWindow.h"
#include "tests/e2e/support/PlayedGame.h"
#include "tests/pictures/support/Picture.h"
#include "tests/pictures/support/PictureGame.h"
#include "tests/pictures/support/TextFits.h"

namespace game::pictures {
namespace {

// Runs two windows of the menu through real clicks and simulated input, then measures the result
// by label texts, pixel boxes and the fit of captions. Each test starts a fresh game for every
// pairing of two screen sizes with two languages, four passes in all. Devices and keys are set
// through static calls rather than through the game object, so they are cleared before a game is
// created. In both tests the photograph is taken once the interesting state has been reached, and
// the checks after it look at that same state.
constexpr std::string_view kWindow = "UICanvas/CalibrationWindow/Panel/";
// The id under which the device is added; later axis changes must use the same one to reach it.
constexpr int kTransmitter = 901;
std::string Tab(std::string_view rest) {
    return fmt::format("UICanvas/MenuWindow/Content/Controls/{}", rest);
}

std::string Window(std::string_view rest) {
    return std::string(kWindow) + std::string(rest);
}

// The far edges may equal the window's size, so a box that exactly fills the window still counts
// as on screen.
bool OnScreen(const PixelBox& box, int width, int height) {
    return !box.Empty() && box.x0 >= 0 && box.y0 >= 0 && box.x1 <= width && box.y1 <= height;
}

struct Screen {
    int width;
    int height;
};

TEST(CalibrationPictures, HalfWayThroughASessionEveryRowAndCaptionFitsInBothLanguages) {
    for (const Screen screen : {Screen{1280, 720}, Screen{1080, 2340}}) {
        for (const char* language : {"English", "Russian"}) {
            const std::string name =
                fmt::format("calibration-{}x{}-{}", screen.width, screen.height, language);
            SCOPED_TRACE(name);
            // A device left by an earlier pass would spoil the "no device yet" check below. The
            // clearing at the end of the loop isn't reached when an ASSERT fails, so it is done
            // here too.
            engine::InputDevices::Clear();
            PictureGame pictures(language, screen.width, screen.height);
            e2e::PlayedGame& game = pictures.Game();
            ASSERT_TRUE(game.Boot());
            ASSERT_TRUE(game.ClickAndStep("UICanvas/MenuWindow/Tabs/Controls"));
            game.Frames(2);
            pictures.Photograph(
                fmt::format("controls-tab-{}x{}-{}", screen.width, screen.height, language));
            const PixelBox open = pictures.Box(Tab("Calibration/Open"));
            EXPECT_TRUE(OnScreen(open, screen.width, screen.height)) << "the way in is on screen";
            EXPECT_TRUE(Fits(game, Tab("Calibration/Open/Label")));
            EXPECT_TRUE(Fits(game, Tab("Calibration/Description")));
            ASSERT_TRUE(game.ClickAndStep(Tab("Calibration/Open")));
            game.Frames(1);
            // This must be checked before the transmitter is added, as the instruction changes
            // once a device is there.
            EXPECT_TRUE(game.Shown(Window("Instruction")));
            EXPECT_EQ(game.Label(Window("Instruction")),
                      language == std::string_view("English")
                          ? "Plug in a joystick or an RC transmitter"
                          : "Подключите джойстик или пульт управления")
                << "no device yet";

            // A transmitter with six axes, throttle found (axis 3), now asked for yaw right.
            engine::InputDevices::Add(kTransmitter, engine::InputDeviceKind::Joystick,
                                      "Sky transmitter", 6, 4, "03000000091200005b4f000000000000");
            game.Frames(125);  // the notice of the plugged device has gone
            // Confirmed while no axis has been moved, so the resting position is what this step
            // sees.
            ASSERT_TRUE(game.ClickAndStep(Window("Next")));  // centre
            // Indices start at 0 here and at 1 in the window: index 2 is the row "Axis3". It is
            // pushed to one end and confirmed, then to the other end and confirmed, which gives
            // that row its throttle name.
            engine::InputDevices::SetAxis(kTransmitter, 2, 1.0f);
            game.Frames(1);
            ASSERT_TRUE(game.ClickAndStep(Window("Next")));
            engine::InputDevices::SetAxis(kTransmitter, 2, -1.0f);
            game.Frames(1);
            ASSERT_TRUE(game.ClickAndStep(Window("Next")));
            // No click on Next follows, so the session stays at the next question while the
            // picture is taken. Index 0 is moved to 0.7 to give the knob check below a deflection
            // to measure.
            engine::InputDevices::SetAxis(kTransmitter, 2, -0.2f);
            engine::InputDevices::SetAxis(kTransmitter, 0, 0.7f);
            game.Frames(2);
            const Picture picture = pictures.Photograph(name);
            ASSERT_FALSE(picture.Empty());

            // Written out in full because kWindow ends with a slash and serves as a prefix for the
            // panel's children.
            EXPECT_TRUE(OnScreen(pictures.Box("UICanvas/CalibrationWindow/Panel"), screen.width,
                                 screen.height));
            EXPECT_EQ(game.Label(Window("Device")), "Sky transmitter");
            EXPECT_TRUE(Fits(game, Window("Title")));
            EXPECT_TRUE(Fits(game, Window("Instruction")));
            for (const char* button : {"Restart", "Reset", "Next", "Close"}) {
                EXPECT_TRUE(OnScreen(pictures.Box(Window(button)), screen.width, screen.height))
                    << button;
                EXPECT_TRUE(Fits(game, Window(button) + "/Label")) << button;
            }
            // The rows go up to eight and the device has six axes, so rows 1 to 6 must be shown
            // and rows 7 and 8 hidden.
            for (int axis = 1; axis <= 8; ++axis) {
                const std::string row = Window(fmt::format("Axis{}", axis));
                EXPECT_EQ(game.Shown(row), axis <= 6) << "one row per axis of the device";
                if (axis <= 6) {
                    EXPECT_TRUE(Fits(game, row + "/Label")) << axis;
                }
            }
            EXPECT_EQ(game.Label(Window("Axis3/Label")),
                      language == std::string_view("English") ? "Axis 3: Throttle" : "Ось 3: Газ");
            // Knobs stand where the sticks are: axis 1 at 0.7 right of its centre, axis 2 in it.
            const PixelBox track = pictures.Box(Window("Axis1/Track"));
            const PixelBox knob = pictures.Box(Window("Axis1/Track/Knob"));
            const PixelBox resting = pictures.Box(Window("Axis2/Track/Knob"));
            const float centre = 0.5f * static_cast<float>(track.x0 + track.x1);
            // Full deflection is half the track's width from its centre, so 0.7 gives 0.5 * 0.7 =
            // 0.35 of the width. On a track from 100 to 300 the centre is 200 and the knob belongs
            // at 270, give or take 3 pixels.
            EXPECT_NEAR(0.5f * static_cast<float>(knob.x0 + knob.x1) - centre,
                        0.35f * static_cast<float>(track.Width()), 3.0f);
            // Index 1 was never moved, so its knob shows the resting place.
            EXPECT_NEAR(0.5f * static_cast<float>(resting.x0 + resting.x1), centre, 3.0f);
            ASSERT_TRUE(game.ClickAndStep(Window("Close")));
            game.Frames(1);
            EXPECT_FALSE(game.Shown("UICanvas/CalibrationWindow"));
            engine::InputDevices::Clear();
        }
    }
}

// Opens the bindings from the controls tab, provokes a clash by offering a key that is already
// taken, and photographs the page while the hint about it is showing, since that text must fit as
// well.
TEST(ControlsPictures, TheControlsPageShowsEveryBindingAndAClashInBothLanguages) {
    for (const Screen screen : {Screen{1280, 720}, Screen{1080, 2340}}) {
        for (const char* language : {"English", "Russian"}) {
            const std::string name =
                fmt::format("controls-{}x{}-{}", screen.width, screen.height, language);
            SCOPED_TRACE(name);
            // Key state is static like the device list, so a key left down by an earlier test
            // would otherwise carry over into this one.
            engine::Keyboard::Reset();
            PictureGame pictures(language, screen.width, screen.height);
            e2e::PlayedGame& game = pictures.Game();
            ASSERT_TRUE(game.Boot());
            ASSERT_TRUE(game.ClickAndStep("UICanvas/MenuWindow/Tabs/Controls"));
            ASSERT_TRUE(game.ClickAndStep(Tab("Bindings/Open")));
            // Yaw left asked to take W, which throttle up holds.
            ASSERT_TRUE(game.ClickAndStep("UICanvas/ControlsWindow/Panel/Yaw/Key2"));
            // The click above leaves the cell waiting for a key. W is held for one frame so that
            // the game sees the press, then released, and two more frames pass before the page is
            // photographed.
            engine::Keyboard::SetKey(engine::Key::W, true);
            game.Frames(1);
            engine::Keyboard::SetKey(engine::Key::W, false);
            game.Frames(2);
            const Picture picture = pictures.Photograph(name);
            ASSERT_FALSE(picture.Empty());
            const std::string panel = "UICanvas/ControlsWindow/Panel/";
            EXPECT_TRUE(OnScreen(pictures.Box(panel), screen.width, screen.height));
            // The hint names both the key and the action that holds it, which shows that the clash
            // was noticed.
            EXPECT_EQ(game.Label(panel + "Hint"), language == std::string_view("English")
                                                      ? "W is already used for: Throttle up"
                                                      : "W уже занята: Газ вверх");
            for (const char* text :
                 {"Title", "KeysHeader", "ButtonHeader", "Hint", "Defaults/Label", "Close/Label"}) {
                EXPECT_TRUE(Fits(game, panel + text)) << text;
            }
            // The four stick rows have two key cells and a stick caption, whereas the rows of the
            // next loop have one key cell and a button, so their parts are listed separately.
            for (const char* row : {"Throttle", "Yaw", "Pitch", "Roll"}) {
                for (const char* part : {"Label", "Key1/Label", "Key2/Label", "Stick"}) {
                    EXPECT_TRUE(Fits(game, panel + row + "/" + part)) << row << " " << part;
                }
            }
            for (const char* row : {"Launch", "EndFlight", "Pause"}) {
                for (const char* part : {"Label", "Key1/Label", "Button/Label"}) {
                    EXPECT_TRUE(Fits(game, panel + row + "/" + part)) << row << " " << part;
                }
                // Only the horizontal edges are compared: the cell may touch the ends of its row
                // but not stick out, which matters most on the narrow upright screen.
                const PixelBox line = pictures.Box(panel + row);
                const PixelBox button = pictures.Box(panel + row + "/Button");
                EXPECT_TRUE(!button.Empty() && button.x0 >= line.x0 && button.x1 <= line.x1)
                    << row << ": the button cell stays inside its row";
            }
        }
    }
}

}  // namespace
}  // namespace game::pictures
