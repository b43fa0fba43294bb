/*
 * Sets the process-wide screen size and safe area and checks how they act on each other: a new
 * size makes the whole screen safe, and an area is clipped to the size in force. The size
 * therefore has to be set before the area. The fixture saves the size before the test body runs
 * and puts it back afterwards.
 */
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The screen is process-wide; every test leaves it as the runner found it.
class ScreenTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends the test early.
    void TearDown() override { Screen::SetSize(_width, _height); }

private:
    int _width = Screen::Width();
    int _height = Screen::Height();
};

void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.width, expected.width) << what;
    EXPECT_FLOAT_EQ(actual.height, expected.height) << what;
}

TEST_F(ScreenTest, NewSizeMakesTheWholeScreenSafeAgain) {
    Screen::SetSize(1080, 2340);
    Screen::SetSafeArea({0.0f, 100.0f, 1080.0f, 2140.0f});
    Screen::SetSize(1280, 720);
    const ScreenInfo info = Screen::Info();
    EXPECT_EQ(info.width, 1280);
    EXPECT_EQ(info.height, 720);
    ExpectRect(info.safeArea, {0.0f, 0.0f, 1280.0f, 720.0f}, "a desktop window has no cut-outs");
}

TEST_F(ScreenTest, SafeAreaIsClippedToTheScreen) {
    Screen::SetSize(1000, 500);
    struct Case {
        const char* what;
        Rect area;
        Rect expected;
    };
    // Clipping works on edges, not on the width alone: x -50 with width 300 ends at 250, so 0 to
    // 250 remains. An area beyond the screen collapses to zero size at the nearest corner.
    const Case cases[] = {
        {"inside stays", {10.0f, 20.0f, 900.0f, 400.0f}, {10.0f, 20.0f, 900.0f, 400.0f}},
        {"past the right and top",
         {100.0f, 50.0f, 2000.0f, 2000.0f},
         {100.0f, 50.0f, 900.0f, 450.0f}},
        {"left of the screen", {-50.0f, 0.0f, 300.0f, 500.0f}, {0.0f, 0.0f, 250.0f, 500.0f}},
        {"wholly outside", {1200.0f, 600.0f, 10.0f, 10.0f}, {1000.0f, 500.0f, 0.0f, 0.0f}},
        {"negative size", {500.0f, 200.0f, -100.0f, -50.0f}, {500.0f, 200.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        Screen::SetSafeArea(c.area);
        ExpectRect(Screen::SafeArea(), c.expected, c.what);
    }
}

TEST_F(ScreenTest, SizeBelowOnePixelCountsAsOne) {
    Screen::SetSize(0, -5);
    EXPECT_EQ(Screen::Width(), 1) << "UI code divides by the screen size";
    EXPECT_EQ(Screen::Height(), 1);
}

}  // namespace
}  // namespace engine
