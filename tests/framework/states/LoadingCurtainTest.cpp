/*
 * Steps the engine in small fixed frames and checks the opacity and timing of the loading
 * curtain's fade. Hide takes one step of opacity at once, then waits before each further step and
 * once more before the object goes inactive; Show makes it opaque and ends a running fade. The
 * fixture instantiates the curtain from its template and records opacity changes with their game
 * time, while two tests build their own engine to vary the step size or to load the game's real
 * template.
 */
#include "framework/states/LoadingCurtain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/states/SceneLoaderSettings.h"
#include "tests/support/FrameworkTestEngine.h"

namespace norix {
namespace {

// A power of two, so a quarter-second wait is a whole number of frames.
constexpr float kFrame = 1.0f / 64.0f;

// Game time and the opacity reached at that time, one entry for each step seen.
struct Change {
    double time;
    float alpha;
};

// A curtain made from the test template ("_fade" 0.25), as the scene loader makes it.
class CurtainTest : public ::testing::Test {
protected:
    // The references point to objects that live in the engine's world, so testEngine is declared
    // first and outlives their use.
    CurtainTest()
        : object(
              engine::Instantiate(*testEngine->GetResources().LoadPrefab("Norix/LoadingCurtain"))),
          curtain(*object.GetComponent<LoadingCurtain>()),
          group(*object.GetComponent<engine::ui::CanvasGroup>()) {}

    bool Active() const { return object.ActiveSelf(); }

    // Steps frames until the curtain is inactive or `seconds` have passed; records every change
    // of opacity with the game time of the frame that made it.
    std::vector<Change> RunFor(double seconds) {
        std::vector<Change> changes;
        const double end = engine::Time::GameTime() + seconds;
        // Starts from the present opacity, so the step Hide has already taken is not recorded: a
        // fade of four steps gives three changes.
        float last = group.GetAlpha();
        // The small tolerance keeps a rounding error just below the end from costing one more
        // frame. A span that is not a whole number of frames is rounded up: 0.3 s takes 20 frames,
        // or 0.3125 s.
        while (Active() && engine::Time::GameTime() + 1e-9 < end) {
            testEngine.Frames(1, kFrame);
            if (group.GetAlpha() != last) {
                last = group.GetAlpha();
                changes.push_back({engine::Time::GameTime(), last});
            }
        }
        return changes;
    }

    testing::FrameworkTestEngine testEngine;
    engine::GameObject& object;
    LoadingCurtain& curtain;
    engine::ui::CanvasGroup& group;
};

TEST_F(CurtainTest, FadeFromFullOpacityTakesFourQuarterSecondSteps) {
    ASSERT_TRUE(Active());
    ASSERT_EQ(group.GetAlpha(), 1.0f) << "the template starts opaque";
    const double start = engine::Time::GameTime();
    curtain.Hide();
    EXPECT_FLOAT_EQ(group.GetAlpha(), 0.75f) << "the first step is taken at once";

    const std::vector<Change> changes = RunFor(5.0);
    ASSERT_EQ(changes.size(), 3u);
    const float expected[] = {0.5f, 0.25f, 0.0f};
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // Sixteen frames of 1/64 s make exactly 0.25 s, so the times can be compared as equal:
        // 0.25, 0.5 and 0.75.
        EXPECT_DOUBLE_EQ(changes[i].time - start, 0.25 * static_cast<double>(i + 1))
            << "step " << i + 2 << " comes a quarter second after the one before";
        EXPECT_NEAR(changes[i].alpha, expected[i], 1e-6f) << "step " << i + 2;
    }
    EXPECT_FALSE(Active()) << "the curtain ends inactive";
    // Opacity reaches 0 at 0.75 s, but the object stays active for one more wait and goes inactive
    // at 1.0 s.
    EXPECT_DOUBLE_EQ(engine::Time::GameTime() - start, 1.0) << "after the fourth wait";
}

// Runs whole fades with different step sizes, each in a new engine so that no curtain or clock
// carries over.
TEST(LoadingCurtain, FadeStepsAreTheCeilingOfOneOverFade) {
    struct Case {
        float fade;
        int steps;
    };
    // 1 / 0.3 is 3.33, so four steps, the last removing only 0.1; 1 / 0.4 is 2.5, so three, the
    // last removing 0.2. A fade of 2.0 still takes one step.
    const Case cases[] = {{0.25f, 4}, {0.3f, 4}, {0.4f, 3}, {0.5f, 2}, {1.0f, 1}, {2.0f, 1}};
    for (const Case& c : cases) {
        testing::FrameworkTestEngine testEngine;
        engine::GameObject& object =
            engine::Instantiate(*testEngine->GetResources().LoadPrefab("Norix/LoadingCurtain"));
        auto& curtain = *object.GetComponent<LoadingCurtain>();
        auto& group = *object.GetComponent<engine::ui::CanvasGroup>();
        // Overwrites the field on the live component before Hide, so this fade uses the case's
        // value and not the template's 0.25.
        ASSERT_TRUE(engine::FromJsonText(R"({"_fade":)" + std::to_string(c.fade) + "}", curtain));

        const double start = engine::Time::GameTime();
        curtain.Hide();
        // Begins at 1 for the step Hide has just taken, which the loop cannot see.
        int steps = 1;
        float last = group.GetAlpha();
        // The time limit ends the loop if the curtain never goes inactive; the longest case needs
        // about 2 s.
        while (object.ActiveSelf() && engine::Time::GameTime() - start < 10.0) {
            testEngine.Frames(1, kFrame);
            if (group.GetAlpha() != last) {
                // The last step can only remove what is left, hence the smaller of the two values.
                EXPECT_NEAR(last - group.GetAlpha(), std::min(c.fade, last), 1e-5f)
                    << "fade " << c.fade << ": each step removes '_fade' opacity";
                last = group.GetAlpha();
                ++steps;
            }
        }
        const double took = engine::Time::GameTime() - start;
        EXPECT_EQ(steps, c.steps) << "fade " << c.fade;
        EXPECT_FALSE(object.ActiveSelf()) << "fade " << c.fade << " ends inactive";
        // Each wait lasts as long as the fade value and ends on a frame, so it can overrun by up
        // to one frame. For 0.3 the whole fade takes between 1.2 s and 4 * (0.3 + 1/64) = 1.2625
        // s.
        EXPECT_GE(took + 1e-6, c.steps * c.fade) << "fade " << c.fade << ": one wait per step";
        EXPECT_LE(took, c.steps * (c.fade + kFrame) + 1e-6) << "fade " << c.fade;
    }
}

TEST_F(CurtainTest, HideAtZeroOpacityDeactivatesAtOnce) {
    group.SetAlpha(0.0f);
    curtain.Hide();
    EXPECT_FALSE(Active()) << "no wait when nothing is left to fade";
}

TEST_F(CurtainTest, ShowOnAHiddenCurtainMakesItOpaqueAtOnce) {
    group.SetAlpha(0.0f);
    curtain.Hide();
    ASSERT_FALSE(Active());
    curtain.Show();
    EXPECT_TRUE(Active());
    EXPECT_EQ(group.GetAlpha(), 1.0f);
}

// A fade left running would lift the curtain in the middle of the next scene load.
TEST_F(CurtainTest, ShowDuringAFadeStopsIt) {
    curtain.Hide();
    // Stops between two steps: the one at 0.25 s is done and the one at 0.5 s has not come.
    RunFor(0.3);
    ASSERT_FLOAT_EQ(group.GetAlpha(), 0.5f);
    curtain.Show();
    EXPECT_EQ(group.GetAlpha(), 1.0f);

    // The old fade had two steps left and would have finished well within these three seconds.
    EXPECT_TRUE(RunFor(3.0).empty()) << "no fade lowers the shown curtain";
    EXPECT_TRUE(Active());
    EXPECT_EQ(group.GetAlpha(), 1.0f);

    const double start = engine::Time::GameTime();
    curtain.Hide();
    // Three recorded changes after the immediate one show that the new fade starts from full
    // opacity, not from where the old one stopped.
    EXPECT_EQ(RunFor(5.0).size(), 3u) << "the next fade takes all four steps";
    EXPECT_FALSE(Active());
    EXPECT_DOUBLE_EQ(engine::Time::GameTime() - start, 1.0);
}

TEST_F(CurtainTest, HideDuringAFadeRestartsIt) {
    curtain.Hide();
    RunFor(0.3125);
    ASSERT_FLOAT_EQ(group.GetAlpha(), 0.5f);
    const double again = engine::Time::GameTime();
    curtain.Hide();
    EXPECT_FLOAT_EQ(group.GetAlpha(), 0.25f) << "the new fade steps at once";

    // From 0.25 there is one step left, to 0, a quarter second after the second Hide. The old
    // fade's next step was due after 0.1875 s, so if it still ran, the time of this change would
    // be wrong.
    const std::vector<Change> changes = RunFor(5.0);
    ASSERT_EQ(changes.size(), 1u) << "only one fade lowers the curtain";
    EXPECT_DOUBLE_EQ(changes[0].time - again, 0.25);
    EXPECT_FALSE(Active());
    EXPECT_DOUBLE_EQ(engine::Time::GameTime() - again, 0.5);
}

// The screen is global: a test that changes it puts it back.
class ScreenSize {
public:
    // The old size is read in the initialiser list, before the body replaces it.
    ScreenSize(int width, int height)
        : _width(engine::Screen::Width()), _height(engine::Screen::Height()) {
        engine::Screen::SetSize(width, height);
    }
    ~ScreenSize() { engine::Screen::SetSize(_width, _height); }
    // A copy would put the size back a second time, at the end of its own life.
    ScreenSize(const ScreenSize&) = delete;
    ScreenSize& operator=(const ScreenSize&) = delete;

private:
    int _width;
    int _height;
};

// The game's own template, as the game's scene loader settings name it.
TEST(LoadingCurtain, ShippedTemplateCoversTheWholeScreenAndTakesTheTaps) {
    testing::FrameworkTestEngine testEngine{std::filesystem::path(SORTIE_REAL_ASSETS)};
    const auto* settings =
        testEngine->GetResources().Load<SceneLoaderSettings>("Norix/SceneLoaderSettings");
    ASSERT_NE(settings, nullptr);
    const engine::GameObject* prefab =
        testEngine->GetResources().LoadPrefab(settings->LoadingCurtainPrefab);
    ASSERT_NE(prefab, nullptr) << "'" << settings->LoadingCurtainPrefab << "' is a template";

    // Set before the template is instantiated. Declared after the engine, so the old size is back
    // before the engine goes.
    const ScreenSize screen(1000, 700);
    engine::GameObject& object = engine::Instantiate(*prefab);
    auto* curtain = object.GetComponent<LoadingCurtain>();
    auto* group = object.GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(curtain, nullptr);
    ASSERT_NE(group, nullptr);
    // Lowered first, so the full opacity checked below can only come from Show.
    group->SetAlpha(0.5f);
    curtain->Show();
    EXPECT_EQ(group->GetAlpha(), 1.0f) << "the curtain drives the template's canvas group";

    const engine::GameObject* background = object.Find("Background");
    ASSERT_NE(background, nullptr);
    const auto* rect = background->GetComponent<engine::ui::RectTransform>();
    ASSERT_NE(rect, nullptr);
    engine::Rect onScreen;
    ASSERT_TRUE(rect->GetScreenRect(onScreen));
    EXPECT_FLOAT_EQ(onScreen.x, 0.0f);
    EXPECT_FLOAT_EQ(onScreen.y, 0.0f);
    EXPECT_FLOAT_EQ(onScreen.width, 1000.0f);
    EXPECT_FLOAT_EQ(onScreen.height, 700.0f);
    const auto* image = background->GetComponent<engine::ui::Image>();
    ASSERT_NE(image, nullptr);
    // Both are needed: the image must be a raycast target itself, and the canvas groups that apply
    // to it must let it block.
    EXPECT_TRUE(image->GetRaycastTarget() &&
                engine::ui::CanvasGroup::Evaluate(*background).blocksRaycasts)
        << "taps on the old scene end on the curtain";

    curtain->Hide();
    // 200 frames of 1/64 s are 3.125 s; the test sets only this upper limit on the shipped fade.
    testEngine.Frames(200, kFrame);
    EXPECT_FALSE(object.ActiveSelf()) << "the fade ends within a few seconds";
}

}  // namespace
}  // namespace norix
