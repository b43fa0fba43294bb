// The showcase scene of the real assets, played headless: it loads without a complaint and every
// kind of widget in it answers the pointer.

#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/testing/UiTestDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiModule.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempDir.h"

namespace engine::ui {
namespace {

// Runs the scene in an engine of its own at 1280x720 and works it through object paths, as a
// player would with a pointer. Showcase brings up the engine, the driver and the scene, and each
// test makes a new one, so no test sees the clicks of another. The first test goes through button,
// toggles, slider and card list in one session, where later steps build on the state left by
// earlier ones. The second builds a frame and looks at where its vertices fall.
constexpr const char* kWidgets = "Canvas/Panel/Widgets";

// Member order matters. The engine's options read the path of data, the console must already be
// listening when the engine starts, and the driver needs a finished engine. Destruction runs in
// reverse, so the engine goes before the folder and the capture it uses.
struct Showcase {
    engine::testing::TempDir data;
    engine::testing::ConsoleCapture console;
    Engine engine{[this] {
        // Setting the size inside the initializer puts it in force before the engine is
        // constructed.
        Screen::SetSize(1280, 720);
        EngineOptions options;
        options.dataDir = data.Path();
        options.assetsDir = SORTIE_REAL_ASSETS;
        options.echoLog = false;
        options.scene = "UiShowcase";
        return options;
    }()};
    engine::testing::UiTestDriver driver{engine};

    Showcase() {
        // ASSERT macros cannot be used in a constructor, so a failed load is recorded and the test
        // body still runs.
        EXPECT_TRUE(engine.Scenes().LoadScene("UiShowcase"));
        driver.Step(2);
    }
    // The screen size is shared by the whole process and outlives the engine, so it is put back
    // for the tests that follow.
    ~Showcase() { Screen::SetSize(1920, 1080); }
    std::string W(const char* rest) const { return std::string(kWidgets) + "/" + rest; }
};

TEST(UiShowcase, LoadsCleanlyAndEveryWidgetAnswers) {
    Showcase s;
    EXPECT_EQ(s.console.Count(LogKind::Error), 0)
        << (s.console.Lines().empty() ? "" : s.console.Lines()[0].text);
    auto& d = s.driver;

    EXPECT_EQ(d.LabelText(s.W("Status").c_str()), "The button has not been pressed");
    ASSERT_TRUE(d.Click(s.W("LaunchButton")));
    EXPECT_EQ(d.LabelText(s.W("Status")), "Strike drone launched!");

    auto* casual = d.Find<Toggle>(s.W("Modes/Casual"));
    auto* acro = d.Find<Toggle>(s.W("Modes/Acro"));
    ASSERT_NE(casual, nullptr);
    ASSERT_NE(acro, nullptr);
    // The click lands on the label, a child of the toggle, and must still switch the toggle above
    // it.
    ASSERT_TRUE(d.Click(s.W("Modes/Acro/Label")));
    EXPECT_TRUE(acro->GetIsOn());
    EXPECT_FALSE(casual->GetIsOn()) << "the two modes are one group";

    auto* slider = d.Find<Slider>(s.W("Slider"));
    auto* battery = d.Find<Image>(s.W("Gauges/Battery/Level"));
    auto* radial = d.Find<Image>(s.W("Gauges/Radial"));
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(battery->GetFillAmount(), 0.4f) << "the filled image starts at 40 %";
    EXPECT_FLOAT_EQ(radial->GetFillAmount(), 0.4f);
    // The drag is far longer than the slider, so the value must stop at its upper end, 1, and not
    // run past it.
    ASSERT_TRUE(d.Drag(s.W("Slider/HandleArea/Handle"), {1000, 0}, 3));
    EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
    EXPECT_FLOAT_EQ(battery->GetFillAmount(), 1.0f) << "the slider drives the gauges";
    EXPECT_FLOAT_EQ(radial->GetFillAmount(), 1.0f);

    ASSERT_TRUE(d.Click("Canvas/CardList/Viewport/Content/Card2"));
    EXPECT_EQ(d.LabelText("Canvas/CardList/Header"), "Selected: Learning Center");
    const auto before = d.ScreenCenter("Canvas/CardList/Viewport/Content/Card1");
    // Card3 is dragged but Card1 is measured, which shows that the whole content moves and not
    // just the card under the pointer.
    ASSERT_TRUE(d.Drag("Canvas/CardList/Viewport/Content/Card3", {0, 200}, 4));
    const auto after = d.ScreenCenter("Canvas/CardList/Viewport/Content/Card1");
    ASSERT_TRUE(before && after);
    EXPECT_NEAR(after->y - before->y, 200.0f, 0.5f) << "the card list scrolls with the finger";
    EXPECT_EQ(d.LabelText("Canvas/CardList/Header"), "Selected: Learning Center")
        << "a drag is no tap";
    EXPECT_EQ(s.console.Count(LogKind::Error), 0);
}

TEST(UiShowcase, TheRichTextLabelDrawsInsideItsRegion) {
    Showcase s;
    const auto center = s.driver.ScreenCenter("Canvas/Panel/RichText");
    ASSERT_TRUE(center.has_value());
    UiModule& ui = *UiModule::Current();
    ui.BuildDrawData();
    const ImDrawData& data = *ui.DrawData();
    ASSERT_GE(data.CmdListsCount, 1);
    // 1280x720 with the 1920x1080 reference: two thirds; the label is 740x120 at (50, 120)
    // from the top-left of the screen in canvas units.
    int inside = 0;
    for (const ImDrawVert& v : data.CmdLists[0]->VtxBuffer) {
        // In pixels the region is x 33.3 to 526.7 and y 80 to 160.
        if (v.pos.x >= 50 * 2 / 3.0f && v.pos.x <= 790 * 2 / 3.0f && v.pos.y >= 120 * 2 / 3.0f &&
            v.pos.y <= 240 * 2 / 3.0f) {
            ++inside;
        }
    }
    EXPECT_GT(inside, 4 * 30) << "glyph quads of the rich-text label";
    EXPECT_NEAR(center->x, 420 * 2 / 3.0f, 0.5f);
    // The label's centre is 120 + 120 / 2 = 180 units from the top, which is 120 pixels.
    // ScreenCenter counts from the bottom, so 720 - 120 = 600 is expected.
    EXPECT_NEAR(center->y, 720 - 180 * 2 / 3.0f, 0.5f);
}

}  // namespace
}  // namespace engine::ui
