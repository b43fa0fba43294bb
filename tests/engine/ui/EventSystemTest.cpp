// Routing pointers: which widget a press reaches through overlaps, canvas order and canvas
// groups, how handlers are found up the hierarchy, several pointers at once, and when a press
// becomes a click.

#include <gtest/gtest.h>

#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/PointerProbe.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

using testing::PointerProbe;
using testing::UiFixture;

// Two overlapping images on one canvas: Back (0,0 400x400) under Front (100,100 200x200).
struct Overlap : UiFixture {
    // These initialisers run in order once the base fixture is built. Back is made before Front,
    // which makes Front the later sibling and so the one on top.
    Canvas& canvas = MakeCanvas();
    Image& back = MakeImage(canvas.GetGameObject(), "Back", {0, 0}, {400, 400});
    Image& front = MakeImage(canvas.GetGameObject(), "Front", {100, 100}, {200, 200});
    PointerProbe& backProbe = back.GetGameObject().AddComponent<PointerProbe>();
    PointerProbe& frontProbe = front.GetGameObject().AddComponent<PointerProbe>();

    // Press and release are both given before the single step, so a whole click has to be handled
    // within one step.
    void ClickAt(glm::vec2 point) {
        Driver().Press(EventSystem::kMouse, point);
        Driver().Release(EventSystem::kMouse, point);
        Driver().Step();
    }
};

TEST(EventSystem, PressGoesToTheTopmostRaycastTargetUnderThePointer) {
    // The arrange function changes the finished scene before the click; the two counts are the
    // clicks expected on each probe afterwards. Captureless lambdas convert to the plain function
    // pointer.
    struct Case {
        const char* what;
        void (*arrange)(Overlap&);
        glm::vec2 point;
        int backClicks, frontClicks;
    };
    const Case cases[] = {
        {"the later sibling is on top", [](Overlap&) {}, {150, 150}, 0, 1},
        {"outside the front only the back is hit", [](Overlap&) {}, {50, 50}, 1, 0},
        {"outside both nothing is hit", [](Overlap&) {}, {450, 450}, 0, 0},
        {"a graphic that is no raycast target lets the press through",
         [](Overlap& o) { o.front.SetRaycastTarget(false); },
         {150, 150},
         1,
         0},
        {"a disabled graphic is not hit",
         [](Overlap& o) { o.front.SetEnabled(false); },
         {150, 150},
         1,
         0},
        {"an inactive object is not hit",
         [](Overlap& o) { o.front.GetGameObject().SetActive(false); },
         {150, 150},
         1,
         0},
        {"sibling order decides, not creation order",
         [](Overlap& o) { o.front.GetTransform().SetAsFirstSibling(); },
         {150, 150},
         1,
         0},
        {"a canvas group that does not block raycasts lets it through",
         [](Overlap& o) {
             // Front drops out of the hit test, so the press falls through to Back. Compare the
             // next case, where Front still catches it.
             o.front.GetGameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
         },
         {150, 150},
         1,
         0},
        {"a non-interactable group swallows the press: nobody gets it",
         [](Overlap& o) {
             // Front is still hit and so hides Back, but it may not react, which leaves both
             // probes without a click.
             o.front.GetGameObject().AddComponent<CanvasGroup>().SetInteractable(false);
         },
         {150, 150},
         0,
         0},
        {"a disabled canvas group has no effect",
         [](Overlap& o) {
             // The setting would let the press through if the group counted, so Front getting the
             // click proves that the disabled group is ignored.
             CanvasGroup& group = o.front.GetGameObject().AddComponent<CanvasGroup>();
             group.SetBlocksRaycasts(false);
             group.SetEnabled(false);
         },
         {150, 150},
         0,
         1},
        {"a group on the canvas reaches every widget",
         [](Overlap& o) {
             // Both images sit below the canvas, so neither can be hit and the press finds
             // nothing.
             o.canvas.GetGameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
         },
         {150, 150},
         0,
         0},
        {"a child group that ignores its parents starts afresh",
         [](Overlap& o) {
             // The group on the canvas alone would silence both images. Front's own group cuts it
             // off from that one and is interactable by default, so Front gets the click.
             o.canvas.GetGameObject().AddComponent<CanvasGroup>().SetInteractable(false);
             o.front.GetGameObject().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
         },
         {150, 150},
         0,
         1},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case, so that no arrangement or click count leaks into the next.
        Overlap o;
        c.arrange(o);
        o.ClickAt(c.point);
        EXPECT_EQ(o.backProbe.clicks, c.backClicks) << c.what;
        EXPECT_EQ(o.frontProbe.clicks, c.frontClicks) << c.what;
    }
}

TEST(EventSystem, CanvasesAreHitInSortingOrderNotCreationOrder) {
    UiFixture ui;
    // Created first but sorted higher, so hitting the canvas that was made last would fail the
    // test.
    Canvas& top = ui.MakeCanvas("Top", 5);
    Canvas& bottom = ui.MakeCanvas("Bottom", 1);
    auto& topProbe = UiFixture::MakeImage(top.GetGameObject(), "A", {0, 0}, {100, 100})
                         .GetGameObject()
                         .AddComponent<PointerProbe>();
    auto& bottomProbe = UiFixture::MakeImage(bottom.GetGameObject(), "B", {0, 0}, {100, 100})
                            .GetGameObject()
                            .AddComponent<PointerProbe>();
    ui.Driver().Press(EventSystem::kMouse, {50, 50});
    ui.Driver().Step();
    EXPECT_EQ(topProbe.downs, 1);
    EXPECT_EQ(bottomProbe.downs, 0);
    // Now below Bottom, whose order is 1. The first press is still held, so it is released before
    // the second press looks for its target again.
    top.SetSortingOrder(0);
    ui.Driver().Release(EventSystem::kMouse, {50, 50});
    ui.Driver().Press(EventSystem::kMouse, {50, 50});
    ui.Driver().Step();
    EXPECT_EQ(bottomProbe.downs, 1) << "after re-sorting the other canvas is on top";
}

TEST(EventSystem, EventsGoToTheNearestHandlerUpTheHierarchy) {
    UiFixture ui;
    Canvas& canvas = ui.MakeCanvas();
    Image& buttonImage = UiFixture::MakeImage(canvas.GetGameObject(), "Button", {0, 0}, {200, 80});
    Button& button = buttonImage.GetGameObject().AddComponent<Button>();
    int clicked = 0;
    Subscription subscription = button.OnClick().Subscribe([&] { ++clicked; });
    // A caption that catches pointers itself, with no handler of its own.
    UiFixture::MakeImage(buttonImage.GetGameObject(), "Caption", {10, 10}, {100, 30});
    // The caption is the topmost image there and is what gets hit; with no click handler on it,
    // the search goes on to its parent.
    ASSERT_TRUE(ui.Driver().Click("Canvas/Button/Caption"));
    EXPECT_EQ(clicked, 1) << "the click reaches the button through its caption";

    button.SetInteractable(false);
    // The driver still reports success because the button's image is there to be hit; the button
    // itself is what ignores the click.
    ASSERT_TRUE(ui.Driver().Click("Canvas/Button"));
    EXPECT_EQ(clicked, 1) << "a button that is not interactable ignores clicks";
}

TEST(EventSystem, TwoPointersWorkTwoWidgetsAtOnce) {
    UiFixture ui;
    Canvas& canvas = ui.MakeCanvas();
    // The sticks lie far apart, x 0 to 400 and 1500 to 1900, so each finger starts on a widget of
    // its own.
    auto& left = UiFixture::MakeImage(canvas.GetGameObject(), "LeftStick", {0, 0}, {400, 400})
                     .GetGameObject()
                     .AddComponent<PointerProbe>();
    auto& right = UiFixture::MakeImage(canvas.GetGameObject(), "RightStick", {1500, 0}, {400, 400})
                      .GetGameObject()
                      .AddComponent<PointerProbe>();
    auto& driver = ui.Driver();
    driver.Press(0, {200, 200});
    driver.Press(1, {1700, 200});
    driver.Step();
    driver.Move(0, {210, 230});
    driver.Move(1, {1650, 190});
    driver.Step();
    driver.Move(0, {215, 240});
    driver.Step();
    EXPECT_EQ(left.downs, 1);
    EXPECT_EQ(right.downs, 1);
    // The moves add up from the press point: (10, 30) and then (5, 10) make (15, 40). A mix-up
    // between the fingers would bring in parts of the other's movement.
    EXPECT_EQ(left.dragged, glm::vec2(15, 40)) << "the left stick only sees finger 0";
    EXPECT_EQ(right.dragged, glm::vec2(-50, -10)) << "the right stick only sees finger 1";
    EXPECT_EQ(left.lastPointer, 0);
    EXPECT_EQ(right.lastPointer, 1);

    driver.Release(0, {215, 240});
    driver.Move(1, {1660, 190});
    driver.Step();
    EXPECT_EQ(left.ups, 1);
    EXPECT_EQ(right.ups, 0) << "lifting one finger leaves the other pressing";
    // Measured from the press at (1700, 200), the finger is now at (1660, 190), so its drag goes
    // on after the other finger has lifted.
    EXPECT_EQ(right.dragged, glm::vec2(-40, -10));
    EXPECT_TRUE(ui.Ui().Events().IsPointerDown(1));
    EXPECT_FALSE(ui.Ui().Events().IsPointerDown(0));
    driver.Release(1, {1660, 190});
    driver.Step();
    EXPECT_EQ(right.ups, 1);
    // Two moves for each finger. A pointer that rests during a step, as finger 1 does in the
    // third, must not produce a drag.
    EXPECT_EQ(left.drags + right.drags, 4);
}

TEST(EventSystem, AClickNeedsTheReleaseOverTheSameWidget) {
    Overlap o;
    o.Driver().Press(EventSystem::kMouse, {150, 150});
    o.Driver().Move(EventSystem::kMouse, {180, 120});
    o.Driver().Release(EventSystem::kMouse, {180, 120});
    o.Driver().Step();
    // The press, the drag and the release all belong to Front here. In the list test below another
    // widget takes over the drag, and that cancels the click.
    EXPECT_EQ(o.frontProbe.clicks, 1) << "moving about on the widget still clicks it";
    EXPECT_EQ(o.frontProbe.drags, 1) << "it handles drags, so it got the move";

    o.Driver().Press(EventSystem::kMouse, {150, 150});
    // This point is over Back but outside Front, so press and release hit different widgets.
    o.Driver().Release(EventSystem::kMouse, {50, 50});
    o.Driver().Step();
    // Two counts the release of the first click as well.
    EXPECT_EQ(o.frontProbe.ups, 2) << "the release goes where the press went";
    EXPECT_EQ(o.frontProbe.clicks, 1) << "released over another widget: no click";
    // Back lies under the release point but was not pressed, so it must see neither the release
    // nor a click.
    EXPECT_EQ(o.backProbe.clicks + o.backProbe.ups, 0);
}

TEST(EventSystem, DraggingAListCancelsTheClickOnTheCardUnderTheFinger) {
    UiFixture ui;
    Canvas& canvas = ui.MakeCanvas();
    Image& view = UiFixture::MakeImage(canvas.GetGameObject(), "List", {0, 0}, {400, 300});
    ScrollRect& scroll = view.GetGameObject().AddComponent<ScrollRect>();
    RectTransform& content = UiFixture::MakeRect(view.GetGameObject(), "Content", {0, 0}, {400, 0});
    // Pins the content's top left corner to that of the view, so its height grows downwards and
    // scrolling towards later cards gives a positive y.
    content.SetAnchors({0, 1}, {0, 1});
    content.SetPivot({0, 1});
    // The content starts with no height; fitting it to its five cards of 100 makes it 500 high,
    // which the scroll limit below depends on.
    content.GetGameObject().AddComponent<VerticalLayoutGroup>().SetFitContent(true);
    scroll.SetContent(&content);
    int clicks = 0;
    // Holds the subscriptions beyond the loop, so that all five buttons still count while the
    // drags run.
    std::vector<Subscription> subscriptions;
    for (int i = 0; i < 5; ++i) {
        Image& card = UiFixture::MakeImage(content.GetGameObject(), "Card" + std::to_string(i),
                                           {0, 0}, {400, 100});
        subscriptions.push_back(
            card.GetGameObject().AddComponent<Button>().OnClick().Subscribe([&] { ++clicks; }));
    }
    // Lets the layout place the cards before the driver looks up where Card1 is.
    ui.Driver().Step();
    ASSERT_TRUE(ui.Driver().Drag("Canvas/List/Content/Card1", {0, 120}, 4));
    EXPECT_EQ(clicks, 0) << "the drag went to the list";
    EXPECT_NEAR(content.GetAnchoredPosition().y, 120.0f, 1e-3f)
        << "the list scrolled with the finger";
    // Moving 4 units stays too short to count as a drag, so the list does not take over and the
    // card keeps its click.
    ASSERT_TRUE(ui.Driver().Drag("Canvas/List/Content/Card1", {0, 4}, 2));
    EXPECT_EQ(clicks, 1) << "a small wobble is still a click";
    ASSERT_TRUE(ui.Driver().Drag("Canvas/List/Content/Card2", {0, 1000}, 2));
    // The drag asks for far more than there is: scrolling ends at 500 - 300 = 200.
    EXPECT_NEAR(content.GetAnchoredPosition().y, 200.0f, 1e-3f) << "500 of content in a 300 view";
}

TEST(EventSystem, ATargetDestroyedWhilePressedIsSkipped) {
    Overlap o;
    o.Driver().Press(EventSystem::kMouse, {150, 150});
    // Delivers the press to Front before it is destroyed; otherwise the press would have no owner
    // to lose.
    o.Driver().Step();
    Destroy(o.front.GetGameObject());
    // Lets the destruction take effect while the pointer is still held down.
    o.Driver().Step();
    o.Driver().Move(EventSystem::kMouse, {160, 160});
    // With Front gone this point is over Back, which must not inherit the rest of the press.
    o.Driver().Release(EventSystem::kMouse, {160, 160});
    o.Driver().Step();
    EXPECT_EQ(o.backProbe.clicks + o.backProbe.ups + o.backProbe.drags, 0)
        << "the press belonged to the destroyed widget";
    // The pointer has to be let go even though the widget it pressed no longer exists, or it would
    // seem held from then on.
    EXPECT_FALSE(o.Ui().Events().IsPointerDown(EventSystem::kMouse));
}

}  // namespace
}  // namespace engine::ui
