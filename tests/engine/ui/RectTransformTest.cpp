// Placing rectangles: anchors, pivots and sizes in a parent, the canvas scale factor, and
// conversion between screen points and local points through the canvas and its camera.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

using testing::UiFixture;

::testing::AssertionResult SameRect(const Rect& actual, const Rect& expected) {
    // An absolute tolerance in the rectangle's own units, applied to each of the four numbers. A
    // value that is not a number fails the comparison, so it is reported as a mismatch.
    const float tolerance = 1e-3f;
    if (std::abs(actual.x - expected.x) < tolerance &&
        std::abs(actual.y - expected.y) < tolerance &&
        std::abs(actual.width - expected.width) < tolerance &&
        std::abs(actual.height - expected.height) < tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << actual.x << ", " << actual.y << ", " << actual.width << " x "
           << actual.height << "), expected (" << expected.x << ", " << expected.y << ", "
           << expected.width << " x " << expected.height << ")";
}

TEST(Canvas, ScaleFactorMatchesWidthHeightOrABlend) {
    struct Case {
        int width, height;
        float match;
        float expected;
    };
    // The expected factors are ratios to 1920 x 1080. At match 0 the width decides, 1280 / 1920 =
    // 2/3; at match 1 the height does, 540 / 1080 = 0.5. In the last row the blend without
    // clamping would be 0.5 to the power of -1, which is 2, instead of 1.
    const Case cases[] = {
        {1920, 1080, 0.0f, 1.0f}, {1280, 720, 0.0f, 2.0f / 3.0f},
        {3840, 2160, 1.0f, 2.0f}, {1920, 540, 0.0f, 1.0f},
        {1920, 540, 1.0f, 0.5f},  {1920, 540, 0.5f, 0.70710678f},  // geometric mean of 1 and 0.5
        {960, 1080, 2.0f, 1.0f},                                   // match is clamped to 1
    };
    UiFixture ui;
    Canvas& canvas = ui.MakeCanvas();
    for (const Case& c : cases) {
        // No layout pass follows, so the factor has to reflect the current screen size and match
        // value at the moment it is asked for.
        Screen::SetSize(c.width, c.height);
        canvas.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas.ScaleFactor(), c.expected, 1e-5f)
            << c.width << "x" << c.height << " match " << c.match;
    }
    canvas.SetScaleMode(ScaleMode::ConstantPixelSize);
    // The screen is still 960 x 1080 from the last case, whose ratios are 0.5 and 1, so 1.5 can
    // come only from the constant.
    canvas.SetConstantScaleFactor(1.5f);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.5f) << "a constant factor ignores the screen";
}

TEST(RectTransform, LayoutTableOfAnchorsPivotsAndScale) {
    struct Case {
        const char* what;
        int screenWidth, screenHeight;
        // `sizeDelta` is added to the span between the anchors: with equal anchors it is the size
        // itself, with stretched ones a margin, as in 1920 - 40 = 1880.
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;  // on screen
    };
    // The last row shows all the steps: 1280 x 720 gives a factor of 2/3 and a canvas of 1920 x
    // 1080 units. Anchors 0.25 to 0.75 span 960 units, or 640 pixels from x 320. The height is
    // 1080 - 60 = 1020 units, or 680 pixels, and the 30 units left at the bottom are 20 pixels.
    const Case cases[] = {
        {"centred 100x100 box",
         1920,
         1080,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 100},
         {910, 490, 100, 100}},
        {"lower-left corner",
         1920,
         1080,
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {200, 50},
         {10, 20, 200, 50}},
        {"top-right corner, pivot at its top-right",
         1920,
         1080,
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {300, 100},
         {1610, 970, 300, 100}},
        {"stretched full screen with 20 margins",
         1920,
         1080,
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         {20, 20, 1880, 1040}},
        {"stretched across the top, 80 high",
         1920,
         1080,
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 80},
         {0, 1000, 1920, 80}},
        {"pivot moves the box around its position",
         1920,
         1080,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 0},
         {0, 0},
         {100, 40},
         {860, 540, 100, 40}},
        {"half-size screen scales everything by 0.5",
         960,
         540,
         {0, 0},
         {0, 0},
         {0, 0},
         {100, 100},
         {200, 100},
         {50, 50, 100, 50}},
        {"stretched at 1280x720",
         1280,
         720,
         {0.25f, 0},
         {0.75f, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, -60},
         {320, 20, 640, 680}},
    };
    UiFixture ui;
    Canvas& canvas = ui.MakeCanvas();
    // One rectangle serves all the cases. The loop sets every layout property each time, so
    // nothing carries over from the row before.
    RectTransform& rect = UiFixture::MakeRect(canvas.GetGameObject(), "Box", {0, 0}, {1, 1});
    for (const Case& c : cases) {
        Screen::SetSize(c.screenWidth, c.screenHeight);
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.anchoredPosition);
        rect.SetSizeDelta(c.sizeDelta);
        Rect screen;
        // A missing rectangle ends the test, because `screen` would hold nothing to compare; a
        // wrong one only fails its own row.
        ASSERT_TRUE(rect.GetScreenRect(screen)) << c.what;
        EXPECT_TRUE(SameRect(screen, c.expected)) << c.what;
    }
}

TEST(RectTransform, ChildrenNestInsideParentsAndHonourTheirScale) {
    UiFixture ui;
    Canvas& canvas = ui.MakeCanvas();
    RectTransform& panel =
        UiFixture::MakeRect(canvas.GetGameObject(), "Panel", {100, 100}, {400, 200});
    RectTransform& child = UiFixture::MakeRect(panel.GetGameObject(), "Child", {0, 0}, {0, 0});
    // The anchors span 200 x 200 units, and the size of -20 leaves 180 x 180. The middle of that
    // span is (400, 200) on screen, so the lower-left corner is at (310, 110).
    child.SetAnchors({0.5f, 0}, {1, 1});  // the right half of the panel
    child.SetPivot({0.5f, 0.5f});
    child.SetSizeDelta({-20, -20});
    Rect screen;
    ASSERT_TRUE(child.GetScreenRect(screen));
    EXPECT_TRUE(SameRect(screen, {310, 110, 180, 180}));
    EXPECT_TRUE(SameRect(child.GetRect(), {-90, -90, 180, 180})) << "around its own pivot";

    // The panel's pivot is at (100, 100). The child's offset from it, (210, 10), halves to (105,
    // 5), which gives (205, 105), and its size halves to 90.
    panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    ASSERT_TRUE(child.GetScreenRect(screen));
    EXPECT_TRUE(SameRect(screen, {205, 105, 90, 90})) << "the panel shrinks towards its pivot";
}

TEST(RectTransform, LayoutWritesPivotsIntoTransformsAsScreenPixelsOnAnOverlay) {
    UiFixture ui;
    // Half the reference size, so canvas units and pixels differ and a missing scale would show:
    // (250, 150) has to become (125, 75).
    Screen::SetSize(960, 540);
    Canvas& canvas = ui.MakeCanvas();
    RectTransform& box = UiFixture::MakeRect(canvas.GetGameObject(), "Box", {200, 100}, {100, 100});
    box.SetPivot({0.5f, 0.5f});
    box.SetAnchoredPosition({250.0f, 150.0f});  // the pivot, in canvas units from the lower left
    // The transform's position is read only after this pass, which is what writes it.
    ui.Ui().Layout();
    const glm::vec3 world = box.GetTransform().GetPosition();
    EXPECT_NEAR(world.x, 125.0f, 1e-3f);
    EXPECT_NEAR(world.y, 75.0f, 1e-3f);
}

TEST(RectTransform, ScreenAndLocalPointsConvertBothWays) {
    UiFixture ui;
    Canvas& canvas = ui.MakeCanvas();
    RectTransform& box = UiFixture::MakeRect(canvas.GetGameObject(), "Box", {100, 200}, {300, 100});
    glm::vec2 local;
    // The pivot is the lower-left corner at (100, 200), so the local point is simply the
    // difference, (60, 30).
    ASSERT_TRUE(box.ScreenPointToLocalPoint({160, 230}, local));
    EXPECT_NEAR(local.x, 60.0f, 1e-4f);
    EXPECT_NEAR(local.y, 30.0f, 1e-4f);
    glm::vec2 screen;
    // The far corner in local units: (300, 100) added to (100, 200) is (400, 300).
    ASSERT_TRUE(box.LocalPointToScreenPoint({300, 100}, screen));
    EXPECT_NEAR(screen.x, 400.0f, 1e-4f);
    EXPECT_NEAR(screen.y, 300.0f, 1e-4f);
    // The two points lie one pixel either side of the right edge at x 400.
    EXPECT_TRUE(box.ContainsScreenPoint({399, 299}));
    EXPECT_FALSE(box.ContainsScreenPoint({401, 299}));

    // A width scaled to zero puts all local x values on one screen column, so there is no way back
    // from the screen.
    box.GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
    EXPECT_FALSE(box.ScreenPointToLocalPoint({160, 230}, local))
        << "a collapsed rectangle has no local points";

    GameObject& loose = GameObject::Create("Loose");
    // This rectangle has no parent, and so no canvas from which to take a scale or a screen
    // position.
    RectTransform& outside = loose.AddComponent<RectTransform>();
    EXPECT_FALSE(outside.ScreenPointToLocalPoint({1, 1}, local)) << "no canvas, no conversion";
}

TEST(RectTransform, CameraCanvasConvertsOnlyThroughALiveCameraInsideItsViewport) {
    UiFixture ui;
    Canvas& canvas = ui.MakeCanvas();
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    RectTransform& box = UiFixture::MakeRect(canvas.GetGameObject(), "Box", {0, 0}, {100, 100});
    glm::vec2 local;
    EXPECT_FALSE(box.ScreenPointToLocalPoint({10, 10}, local)) << "no camera yet";
    Rect screen;
    EXPECT_FALSE(box.GetScreenRect(screen));

    GameObject& cameraObject = GameObject::Create("UiCamera");
    // The camera is moved and turned, so the check through WorldToScreenPoint below can pass only
    // if the layout places the canvas relative to the camera.
    cameraObject.GetTransform().SetPosition({5.0f, 2.0f, -3.0f});
    cameraObject.GetTransform().SetEulerAngles({10.0f, 30.0f, 0.0f});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.rect = {0.5f, 0.0f, 0.5f, 1.0f};  // the right half of the screen
    canvas.SetWorldCamera(&camera);
    EXPECT_NEAR(canvas.ScaleFactor(), 0.5f, 1e-5f) << "scaled to the camera's 960 pixels";
    ASSERT_TRUE(box.GetScreenRect(screen));
    // The canvas starts at the viewport's left edge, x 960, and 100 units at a factor of 0.5 make
    // 50 pixels.
    EXPECT_TRUE(SameRect(screen, {960, 0, 50, 50}));
    // (985 - 960) / 0.5 = 50 local units.
    ASSERT_TRUE(box.ScreenPointToLocalPoint({985, 25}, local));
    EXPECT_NEAR(local.x, 50.0f, 1e-3f);
    EXPECT_FALSE(box.ScreenPointToLocalPoint({100, 25}, local)) << "left of the camera's viewport";

    // The canvas sits in front of its camera, so the camera sees a rectangle's pivot where the
    // layout says it is.
    ui.Ui().Layout();
    // The layout must run first, since this uses the world position it writes. The tolerances are
    // wider than above because the point passes through the camera's transform and projection.
    const glm::vec3 seen = camera.WorldToScreenPoint(box.GetTransform().GetPosition());
    EXPECT_NEAR(seen.x, 960.0f, 0.05f);
    EXPECT_NEAR(seen.y, 0.0f, 0.05f);
    // The depth seen by the camera is the plane distance set on the canvas.
    EXPECT_NEAR(seen.z, canvas.GetPlaneDistance(), 1e-2f);

    camera.SetEnabled(false);
    EXPECT_FALSE(box.ScreenPointToLocalPoint({985, 25}, local))
        << "a disabled camera shows nothing";
}

}  // namespace
}  // namespace engine::ui
