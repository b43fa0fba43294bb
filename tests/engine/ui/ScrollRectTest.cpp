// The mouse wheel reaching the scroll view under the mouse.

#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

using testing::UiFixture;

// Turns the mouse wheel at points on the screen and checks how far a 1000-unit-high content moves
// inside a view 300 units high. The cases run in order on one scroll view that is not reset, so
// each expected offset starts from the one before it.
TEST(ScrollRect, TheWheelOverTheViewScrollsItsContentAndStopsAtTheEnds) {
    UiFixture ui;
    Canvas& canvas = ui.MakeCanvas();
    Image& view = UiFixture::MakeImage(canvas.GetGameObject(), "View", {100, 100}, {400, 300});
    ScrollRect& scroll = view.GetGameObject().AddComponent<ScrollRect>();
    RectTransform& content =
        UiFixture::MakeRect(view.GetGameObject(), "Content", {0, 0}, {400, 1000});
    content.SetAnchors({0, 1}, {0, 1});
    content.SetPivot({0, 1});
    scroll.SetContent(&content);
    UiFixture::MakeImage(canvas.GetGameObject(), "Elsewhere", {800, 100}, {200, 200});
    ui.Ui().Layout();
    // Taken after the first layout, so the cases measure movement alone and not where the anchors
    // and pivot put the content.
    const float rest = content.GetAnchoredPosition().y;

    struct Case {
        glm::vec2 at;
        float notches;
        float expected;  // content offset from its resting place
        const char* what;
    };
    // One notch is worth 60 units: -2 gives 120, then +1 leaves 60. From there -50 would ask for
    // 3060, but the end is 1000 - 300 = 700.
    const Case cases[] = {
        {{300, 250}, -2.0f, 120.0f, "wheel down shows what lies below"},
        {{900, 200}, -2.0f, 120.0f, "over another widget nothing scrolls"},
        {{300, 250}, 1.0f, 60.0f, "wheel up brings it back a notch"},
        {{300, 250}, -50.0f, 700.0f, "stops at the end of the content"},
        {{300, 250}, 50.0f, 0.0f, "and at its start"},
    };
    for (const Case& c : cases) {
        EventSystem::Current()->Scroll(c.at, {0.0f, c.notches});
        ui.Driver().Step();
        EXPECT_FLOAT_EQ(content.GetAnchoredPosition().y - rest, c.expected) << c.what;
    }
}

}  // namespace
}  // namespace engine::ui
