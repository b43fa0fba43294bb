// Layout groups and toggle groups: children in a column or a row with padding and spacing, a
// content that grows with its cards, and a group that keeps one toggle on.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

using testing::UiFixture;

// The rectangle's y is its lower edge and grows upward, so the tests below find a top edge as y +
// height.
Rect ScreenRect(const RectTransform& rect) {
    Rect r;
    EXPECT_TRUE(rect.GetScreenRect(r));
    return r;
}

TEST(LayoutGroup, AColumnStacksChildrenTopDownWithPaddingAndSpacing) {
    UiFixture ui;
    Canvas& canvas = ui.MakeCanvas();
    RectTransform& list =
        UiFixture::MakeRect(canvas.GetGameObject(), "List", {100, 100}, {400, 600});
    VerticalLayoutGroup& group = list.GetGameObject().AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: the child starts at 100 + 10 = 110 and is 400 - 10 -
    // 20 = 370 wide.
    group.SetPadding({10, 20, 30, 0});
    group.SetSpacing(5);
    RectTransform& a = UiFixture::MakeRect(list.GetGameObject(), "A", {0, 0}, {50, 100});
    RectTransform& hidden = UiFixture::MakeRect(list.GetGameObject(), "Hidden", {0, 0}, {50, 100});
    RectTransform& b = UiFixture::MakeRect(list.GetGameObject(), "B", {0, 0}, {50, 40});
    // Sits between A and B, so any room or spacing it still took would push B further down.
    hidden.GetGameObject().SetActive(false);
    ui.Ui().Layout();
    const Rect ra = ScreenRect(a);
    const Rect rb = ScreenRect(b);
    EXPECT_FLOAT_EQ(ra.x, 110.0f);
    EXPECT_FLOAT_EQ(ra.width, 370.0f) << "stretched across, less the padding";
    EXPECT_FLOAT_EQ(ra.y + ra.height, 700.0f - 30.0f) << "under the top padding";
    EXPECT_FLOAT_EQ(rb.y + rb.height, ra.y - 5.0f) << "inactive children take no room";
    // Stretching works across the column only; along it each child keeps its own height.
    EXPECT_FLOAT_EQ(rb.height, 40.0f);

    group.SetStretchChildren(false);
    group.SetChildAlignment(TextAnchor::MiddleRight);
    // The first pass stretched both children to 370 wide, so their own sizes are set again before
    // the layout that must respect them.
    b.SetSizeDelta({50, 40});
    a.SetSizeDelta({50, 100});
    ui.Ui().Layout();
    // The inner right edge is 100 + 400 - 20 = 480.
    EXPECT_FLOAT_EQ(ScreenRect(a).x + 50.0f, 480.0f) << "right-aligned inside the padding";
    const float content = 100 + 5 + 40;
    // The children take 145 of the 570 left under the top padding. Half of the remaining 425 is
    // 212.5, which puts the top of A at 670 - 212.5 = 457.5.
    EXPECT_FLOAT_EQ(ScreenRect(a).y + 100.0f, 700.0f - 30.0f - (570.0f - content) / 2.0f)
        << "the column is centred vertically";
}

TEST(LayoutGroup, ARowWithFitContentGrowsWithItsChildren) {
    UiFixture ui;
    Canvas& canvas = ui.MakeCanvas();
    RectTransform& row = UiFixture::MakeRect(canvas.GetGameObject(), "Row", {0, 0}, {10, 100});
    HorizontalLayoutGroup& group = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    group.SetFitContent(true);
    group.SetSpacing(10);
    group.SetPadding({5, 5, 0, 0});
    for (int i = 0; i < 3; ++i) {
        // Created with no height, so the 100 checked below can only come from the stretch across
        // the row.
        UiFixture::MakeRect(row.GetGameObject(), "Card" + std::to_string(i), {0, 0}, {200, 0});
    }
    ui.Ui().Layout();
    // 5 + 600 + 20 + 5 = 630, replacing the width of 10 the row was made with; spacing counts only
    // between cards, twice for three.
    EXPECT_FLOAT_EQ(row.GetSize().x, 5 + 200 * 3 + 10 * 2 + 5);
    // Two cards with their spacing lie before it: 5 + 2 * (200 + 10) = 425.
    EXPECT_FLOAT_EQ(ScreenRect(*ui.Driver().Find<RectTransform>("Canvas/Row/Card2")).x,
                    5 + 2 * 210);
    EXPECT_FLOAT_EQ(ScreenRect(*ui.Driver().Find<RectTransform>("Canvas/Row/Card2")).height, 100)
        << "stretched to the row's height";
}

TEST(ToggleGroup, KeepsExactlyOneToggleOnUnlessSwitchingOffIsAllowed) {
    UiFixture ui;
    Canvas& canvas = ui.MakeCanvas();
    ToggleGroup& group = canvas.GetGameObject().AddComponent<ToggleGroup>();
    Toggle* toggles[3];
    for (int i = 0; i < 3; ++i) {
        Image& image = UiFixture::MakeImage(canvas.GetGameObject(), fmt::format("T{}", i),
                                            {i * 200.0f, 0}, {100, 100});
        toggles[i] = &image.GetGameObject().AddComponent<Toggle>();
        // A Toggle starts on, as the check mark test below relies on. Switching each off before it
        // joins leaves the group with none on, so it has to pick one itself.
        toggles[i]->SetIsOnWithoutNotify(false);
        toggles[i]->SetGroup(&group);
    }
    // Subscribed after the toggles have joined, so the first counted change is the group's own
    // choice during Step, which does notify listeners.
    int changes = 0;
    Subscription s = toggles[0]->OnValueChanged().Subscribe([&](bool) { ++changes; });
    ui.Driver().Step();
    EXPECT_TRUE(toggles[0]->GetIsOn()) << "a group that may not be all off starts with one on";

    ASSERT_TRUE(ui.Driver().Click("Canvas/T2"));
    EXPECT_TRUE(toggles[2]->GetIsOn());
    EXPECT_FALSE(toggles[0]->GetIsOn());
    EXPECT_EQ(changes, 2) << "on at the start, then off";
    ASSERT_TRUE(ui.Driver().Click("Canvas/T2"));
    EXPECT_TRUE(toggles[2]->GetIsOn()) << "the last one on stays on";

    // The same click that was refused above now switches the toggle off, leaving the group without
    // an active one.
    group.SetAllowSwitchOff(true);
    ASSERT_TRUE(ui.Driver().Click("Canvas/T2"));
    EXPECT_FALSE(toggles[2]->GetIsOn());
    EXPECT_EQ(group.ActiveToggle(), nullptr);
}

TEST(Toggle, ItsCheckMarkShowsWhileItIsOn) {
    UiFixture ui;
    Canvas& canvas = ui.MakeCanvas();
    Image& box = UiFixture::MakeImage(canvas.GetGameObject(), "Box", {0, 0}, {100, 100});
    Image& mark = UiFixture::MakeImage(box.GetGameObject(), "Mark", {10, 10}, {80, 80});
    // The mark covers the box from 10 to 90 both ways, its centre included; ignoring raycasts
    // leaves the click to the box.
    mark.SetRaycastTarget(false);
    Toggle& toggle = box.GetGameObject().AddComponent<Toggle>();
    toggle.SetGraphic(&mark);
    EXPECT_TRUE(mark.IsEnabled());
    // The toggle was on from the start, so one click turns it off and must disable the mark with
    // it.
    ASSERT_TRUE(ui.Driver().Click("Canvas/Box"));
    EXPECT_FALSE(toggle.GetIsOn());
    EXPECT_FALSE(mark.IsEnabled());
}

}  // namespace
}  // namespace engine::ui
