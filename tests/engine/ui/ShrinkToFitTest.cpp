// A rectangle that keeps a minimum layout size and shrinks into a smaller parent.

#include "engine/ui/ShrinkToFit.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

using testing::UiFixture;

Rect ScreenRect(const RectTransform& rect) {
    Rect r;
    EXPECT_TRUE(rect.GetScreenRect(r));
    return r;
}

TEST(ShrinkToFit, FillsItsParentAndShrinksItsContentOnlyWhenTheParentIsSmaller) {
    struct Case {
        glm::vec2 parent;
        float scale;
    };
    const Case cases[] = {
        {{1600, 900}, 1.0f},   // roomy: laid out as authored
        {{500, 900}, 0.5f},    // too narrow
        {{1600, 300}, 0.5f},   // too low
        {{250, 1000}, 0.25f},  // the tighter axis decides
    };
    for (const Case& c : cases) {
        UiFixture ui;
        Canvas& canvas = ui.MakeCanvas();
        RectTransform& parent =
            UiFixture::MakeRect(canvas.GetGameObject(), "Parent", {100, 50}, c.parent);
        RectTransform& fit = UiFixture::MakeRect(parent.GetGameObject(), "Fit", {0, 0}, {0, 0});
        fit.GetGameObject().AddComponent<ShrinkToFit>().SetMinimumSize({1000, 600});
        // A button in the top-right corner, 200 x 100 units as authored.
        RectTransform& corner =
            UiFixture::MakeRect(fit.GetGameObject(), "Corner", {0, 0}, {200, 100});
        corner.SetAnchors({1, 1}, {1, 1});
        corner.SetPivot({1, 1});
        ui.Ui().Layout();

        const Rect p = ScreenRect(parent);
        const Rect f = ScreenRect(fit);
        EXPECT_NEAR(f.x, p.x, 0.01f);
        EXPECT_NEAR(f.y, p.y, 0.01f);
        EXPECT_NEAR(f.width, p.width, 0.01f) << "it covers exactly its parent";
        EXPECT_NEAR(f.height, p.height, 0.01f);
        const Rect r = ScreenRect(corner);
        EXPECT_NEAR(r.width, 200.0f * c.scale, 0.01f) << c.parent.x << "x" << c.parent.y;
        EXPECT_NEAR(r.height, 100.0f * c.scale, 0.01f);
        EXPECT_NEAR(r.x + r.width, p.x + p.width, 0.01f) << "still in the parent's corner";
        EXPECT_NEAR(r.y + r.height, p.y + p.height, 0.01f);
    }
}

}  // namespace
}  // namespace engine::ui
