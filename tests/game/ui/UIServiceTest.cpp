// Opening windows under the scene's canvas, with or without the caller's callback, on the
// running game; and what happens when a window cannot be opened.

#include "game/ui/UIService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "framework/core/FactoryService.h"
#include "game/ui/UICanvas.h"
#include "tests/game/support/BootedGame.h"
#include "tests/game/support/GameServicesRun.h"
#include "tests/game/support/GameTestEngine.h"
#include "tests/support/ConsoleCapture.h"

namespace game {
namespace {

using Strings = std::vector<std::string>;

// Keeps only the errors, in the order logged, so that other console output doesn't disturb the
// counts the tests assert.
Strings ErrorLines(const engine::testing::ConsoleCapture& console) {
    Strings lines;
    for (const auto& line : console.Lines()) {
        if (line.kind == engine::LogKind::Error) {
            lines.push_back(line.text);
        }
    }
    return lines;
}

TEST(UIService, CreateWindowCallsOnlyTheConstructThatFitsTheCall) {
    testing::BootedGame game;
    game.Boot();
    auto* ui = game.Get<IUIService>();
    ASSERT_NE(ui, nullptr);

    struct Case {
        bool withCallback;
        Strings calls;
        int callbackRuns;
    };
    const Case cases[] = {
        {true, {"Construct(action)"}, 1},
        {false, {"Construct()"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.withCallback ? "with a callback" : "without one");
        int runs = 0;
        // Left empty, this std::function is how the call says there is no callback.
        std::function<void()> callback;
        if (c.withCallback) {
            // Captures this pass's counter by reference, so it may run only while the pass lasts,
            // as RunAction() does below.
            callback = [&runs] { ++runs; };
        }
        // Windows from the boot and from the earlier pass stay open, so the test compares against
        // the count before the call instead of a fixed number.
        const std::size_t before = game.Windows().size();
        ui->CreateWindow(WindowId::GameDifficultyWindow, callback);
        ASSERT_EQ(game.Windows().size(), before + 1);
        const testing::RecordingWindow& window = *game.Windows().back();
        EXPECT_EQ(window.Calls(), c.calls);
        EXPECT_TRUE(window.HadUIService()) << "the creation step comes first";
        // Run in both cases: with a callback the counter goes from 0 to 1, without one the call
        // must leave it at 0.
        window.RunAction();
        EXPECT_EQ(runs, c.callbackRuns) << "the window holds the caller's callback";
    }
}

TEST(UIService, WindowsLiveUnderTheCanvasLaterOnesOnTopAndCloseThemselves) {
    testing::BootedGame game;
    game.Boot();
    auto* ui = game.Get<IUIService>();
    ASSERT_NE(ui, nullptr);
    const UICanvas* canvas = engine::World::Current().FindObjectOfType<UICanvas>();
    ASSERT_NE(canvas, nullptr);

    ui->CreateWindow(WindowId::GameDifficultyWindow, {});
    ui->CreateWindow(WindowId::GameDifficultyWindow, {});
    // A copy of the list, kept to compare with the one taken after closing. Index 0 is the menu
    // window from the boot, 1 and 2 are the two opened here.
    const auto windows = game.Windows();
    ASSERT_EQ(windows.size(), 3u) << "the menu window and two more";
    for (const auto* window : windows) {
        EXPECT_EQ(window->GetTransform().GetParent(), &canvas->GetTransform());
    }
    // Siblings under one canvas are drawn in index order, so the higher index ends up in front.
    EXPECT_LT(windows[1]->GetTransform().GetSiblingIndex(),
              windows[2]->GetTransform().GetSiblingIndex())
        << "the later window is drawn on top";

    // The middle window is closed, so the check covers both neighbours: an older and a newer
    // window must survive in the same order.
    testing::RecordingWindow* closing = windows[1];
    closing->Close();
    // The list is asked for again only after a frame has run since Close().
    game.Frames(1);
    const auto left = game.Windows();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], windows[0]);
    EXPECT_EQ(left[1], windows[2]);
}

TEST(UIService, AWindowWithoutStaticDataOrTemplateIsReportedAndNotMade) {
    // The callback prepares the assets folder for this run: it writes static data for
    // DroneSetupWindow whose prefab path leads to no file.
    testing::BootedGame game([](const testing::fs::path& assets) {
        testing::WriteText(
            assets / "Resources" / "Services" / "WindowStaticData" / "DroneSetupWindow.json",
            R"({ "$type": "WindowStaticData", "WindowId": "DroneSetupWindow",
                 "Prefab": "Test/Missing" })");
    });
    game.Boot();
    auto* ui = game.Get<IUIService>();
    ASSERT_NE(ui, nullptr);
    struct Case {
        WindowId id;
        const char* error;
    };
    // The two rows fail at different stages. RateUs stops at the lookup of its static data;
    // DroneSetupWindow passes that lookup and stops at loading the template.
    const Case cases[] = {
        {WindowId::RateUs, "[Error] Not found static data by 'RateUs'"},
        {WindowId::DroneSetupWindow,
         "[Error] Resource file 'Assets/Resources/Test/Missing' not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // A new capture for each case, so the single error expected below can't be one left from
        // the row before.
        engine::testing::ConsoleCapture console;
        // Taken just before the call: an equal count afterwards shows that the failed attempt left
        // no partly built object in the world.
        const std::size_t objects = engine::World::Current().ObjectCount();
        ui->CreateWindow(c.id, [] {});
        const Strings errors = ErrorLines(console);
        ASSERT_EQ(errors.size(), 1u);
        // A substring match, so the logged line may carry more text around the expected message.
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        EXPECT_EQ(engine::World::Current().ObjectCount(), objects);
    }
}

TEST(UIService, AWindowBeforeAnySceneSetupHasNoCanvasAndIsNotMade) {
    testing::GameTestEngine engine;
    testing::GameServicesRun run(engine);
    // Only the factory and the UI service are added and no scene is set up, so the call has no
    // canvas to put the window under.
    run.Add<norix::IFactoryService>(std::make_unique<norix::FactoryService>());
    auto& ui = run.Add<IUIService>(std::make_unique<UIService>());
    run.Setup();
    // Starts after Setup(), so the one error counted below comes from CreateWindow.
    engine::testing::ConsoleCapture console;
    const std::size_t objects = engine::World::Current().ObjectCount();

    ui.CreateWindow(WindowId::MenuWindow, {});
    const Strings errors = ErrorLines(console);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("No canvas for window 'MenuWindow'"), std::string::npos) << errors[0];
    EXPECT_EQ(engine::World::Current().ObjectCount(), objects);
}

}  // namespace
}  // namespace game
