// The safe-area panel's anchors and the status bar's colour packing.
#include "framework/services/ScreenSafeArea.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "framework/services/StatusBar.h"
#include "tests/support/FrameworkTestEngine.h"

namespace norix {
namespace {

// Checks how a safe area in pixels turns into panel anchors, and how a colour turns into a packed
// status bar value. The helper builds its panel inactive, so a test can set the screen and the
// starting anchors before activation lets ScreenSafeArea apply them. Later changes of the safe
// area must leave the anchors alone.
engine::ui::RectTransform& Panel() {
    engine::GameObject& object = engine::GameObject::Create("Panel");
    object.SetActive(false);
    auto& panel = object.AddComponent<engine::ui::RectTransform>();
    object.AddComponent<ScreenSafeArea>();
    return panel;
}

TEST(ScreenSafeArea, TheAnchorsBecomeTheSafeAreasShareOfTheScreen) {
    testing::FrameworkTestEngine engine;
    struct Case {
        engine::Rect area;
        glm::vec2 min;
        glm::vec2 max;
    };
    // On a 2000 by 1000 screen the second area starts at 100 / 2000 = 0.05 and ends at 1900 / 2000
    // = 0.95 across and 950 / 1000 = 0.95 up.
    const Case cases[] = {
        {{0, 0, 2000, 1000}, {0, 0}, {1, 1}},
        {{100, 0, 1800, 950}, {0.05f, 0}, {0.95f, 0.95f}},
    };
    for (const Case& c : cases) {
        engine::Screen::SetSize(2000, 1000);
        engine::Screen::SetSafeArea(c.area);
        engine::ui::RectTransform& panel = Panel();
        // Starting anchors that match neither case, so a component that did nothing would fail.
        panel.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        panel.GetGameObject().SetActive(true);
        EXPECT_EQ(panel.GetAnchorMin(), c.min);
        EXPECT_EQ(panel.GetAnchorMax(), c.max);

        engine::Screen::SetSafeArea({0, 0, 1000, 500});
        EXPECT_EQ(panel.GetAnchorMax(), c.max) << "set once, when created";
    }
    engine::Screen::SetSize(1920, 1080);
}

TEST(StatusBar, ColoursPackAsArgbWithClampedRoundedChannels) {
    EXPECT_EQ(StatusBar::ColorToARGB({0, 0, 0, 0}), 0u) << "the transparent bar";
    // A half channel is 127.5, which rounds up to 128, or 80 in hex. Alpha takes the top byte.
    EXPECT_EQ(StatusBar::ColorToARGB({1, 0.5f, 0, 1}), 0xFFFF8000u);
    // Red 2 is clamped to FF and green -1 to 00, while blue 0.2 * 255 = 51 gives 33.
    EXPECT_EQ(StatusBar::ColorToARGB({2, -1, 0.2f, 0.5f}), 0x80FF0033u);
}

}  // namespace
}  // namespace norix
