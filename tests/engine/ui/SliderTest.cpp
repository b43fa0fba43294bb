// Slider values: always inside the range, whole numbers when asked, and a change notification
// only when the value really changes; pressing and dragging along the slider set it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

using testing::UiFixture;

// Members are initialised in the order they are declared: the slider needs the canvas, and the
// subscription needs both the slider and `changes`. They are destroyed in reverse, so the
// subscription goes before the list it writes to.
struct SliderFixture : UiFixture {
    Canvas& canvas = MakeCanvas();
    // The slider runs from x 100 to 1100, so 10 pixels are one percent of its range.
    Slider& slider = MakeImage(canvas.GetGameObject(), "Slider", {100, 100}, {1000, 40})
                         .GetGameObject()
                         .AddComponent<Slider>();
    std::vector<float> changes;
    Subscription subscription =
        slider.OnValueChanged().Subscribe([this](float v) { changes.push_back(v); });
};

TEST(Slider, ValuesAreClampedRoundedAndReportedOnlyWhenTheyChange) {
    struct Case {
        const char* what;
        float min, max;
        bool whole;
        float start;  // set without notification
        float set;
        float expected;
        bool notified;
    };
    // Not a number compares false with everything, so ordinary clamping cannot be relied on to
    // catch it; the slider has to keep its 3 and report nothing.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"inside the range", 0, 10, false, 0, 2.5f, 2.5f, true},
        {"above the maximum", 0, 10, false, 0, 12, 10, true},
        {"below the minimum", -5, 5, false, 0, -9, -5, true},
        {"the same value again", 0, 10, false, 4, 4, 4, false},
        {"clamped to where it already is", 0, 10, false, 10, 50, 10, false},
        {"whole numbers round", 0, 10, true, 0, 3.6f, 4, true},
        {"whole numbers: a nearby value rounds to the same", 0, 10, true, 4, 4.4f, 4, false},
        {"whole numbers and clamping together", 0, 10, true, 0, 10.7f, 10, true},
        {"a range given backwards still clamps", 10, 0, false, 5, 20, 10, true},
        {"not a number is ignored", 0, 10, false, 3, nan, 3, false},
        {"infinity clamps", 0, 10, false, 3, std::numeric_limits<float>::infinity(), 10, true},
    };
    for (const Case& c : cases) {
        SliderFixture f;
        f.slider.SetMinValue(c.min);
        f.slider.SetMaxValue(c.max);
        f.slider.SetWholeNumbers(c.whole);
        f.slider.SetValueWithoutNotify(c.start);
        // Drops anything the range setters reported, so only the SetValue below is counted.
        f.changes.clear();
        f.slider.SetValue(c.set);
        EXPECT_EQ(f.slider.GetValue(), c.expected) << c.what;
        EXPECT_EQ(f.changes.size(), c.notified ? 1u : 0u) << c.what;
        // The size check above does not stop the test, so the list must be known to hold something
        // before `front` is called.
        if (c.notified && !f.changes.empty()) {
            EXPECT_EQ(f.changes.front(), c.expected)
                << c.what << ": the event carries the new value";
        }
    }
}

TEST(Slider, ChangingTheRangeReclampsAndReportsTheMove) {
    SliderFixture f;
    f.slider.SetMaxValue(100);
    f.slider.SetValue(80);
    f.changes.clear();
    // 80 no longer fits, so the value moves to 50, and that counts as a change although no one set
    // a value.
    f.slider.SetMaxValue(50);
    EXPECT_EQ(f.slider.GetValue(), 50);
    EXPECT_EQ(f.changes, std::vector<float>{50});
    f.slider.SetMinValue(10);
    EXPECT_EQ(f.changes.size(), 1u) << "50 is still inside 10..50";
    f.slider.SetValueWithoutNotify(20);
    EXPECT_EQ(f.slider.GetValue(), 20);
    EXPECT_EQ(f.changes.size(), 1u) << "without notification means without";
}

TEST(Slider, PressingAndDraggingAlongItSetTheValue) {
    SliderFixture f;
    f.slider.SetMaxValue(10);
    f.slider.SetWholeNumbers(true);
    auto& driver = f.Driver();
    // (400 - 100) / 1000 = 0.3, which is 3 on a range up to 10. The step after each input has it
    // handled before the next one arrives.
    driver.Press(0, {100 + 300, 120});  // 30 % along
    driver.Step();
    EXPECT_EQ(f.slider.GetValue(), 3);
    // 0.32 gives 3.2, which rounds back to 3 and adds no report.
    driver.Move(0, {100 + 320, 120});  // 32 %: still 3
    driver.Step();
    // The slider ends at x 1100, so the drag has to keep working outside it, with the value held
    // at the maximum.
    driver.Move(0, {2000, 120});  // far past the end
    driver.Step();
    driver.Release(0, {2000, 120});
    driver.Step();
    EXPECT_EQ(f.slider.GetValue(), 10);
    EXPECT_EQ(f.changes, (std::vector<float>{3, 10})) << "one report per real change";

    f.slider.SetInteractable(false);
    // This point is 5 % along; had the press counted, the value would have left 10.
    driver.Press(0, {150, 120});
    driver.Release(0, {150, 120});
    driver.Step();
    EXPECT_EQ(f.slider.GetValue(), 10) << "a slider that is not interactable ignores pointers";
}

TEST(Slider, FillAndHandleFollowTheValue) {
    SliderFixture f;
    RectTransform& fill = UiFixture::MakeRect(f.slider.GetGameObject(), "Fill", {0, 0}, {0, 0});
    RectTransform& handle =
        UiFixture::MakeRect(f.slider.GetGameObject(), "Handle", {0, 0}, {20, 0});
    f.slider.SetFillRect(&fill);
    f.slider.SetHandleRect(&handle);
    // The range has not been changed, and 0.25 maps directly to a quarter of the length.
    f.slider.SetValue(0.25f);
    EXPECT_EQ(fill.GetAnchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(fill.GetAnchorMax(), glm::vec2(0.25f, 1));
    // Both anchors share the same x, so the handle follows the value as a line and takes its width
    // of 20 from its own size.
    EXPECT_EQ(handle.GetAnchorMin(), glm::vec2(0.25f, 0));
    EXPECT_EQ(handle.GetAnchorMax(), glm::vec2(0.25f, 1));
    f.slider.SetDirection(SliderDirection::TopToBottom);
    // The fill now hangs from the top, so its lower edge is at 1 - 0.25 = 0.75. Changing the
    // direction moves it without a new value being set.
    EXPECT_EQ(fill.GetAnchorMin(), glm::vec2(0, 0.75f));
    EXPECT_EQ(fill.GetAnchorMax(), glm::vec2(1, 1));
}

}  // namespace
}  // namespace engine::ui
