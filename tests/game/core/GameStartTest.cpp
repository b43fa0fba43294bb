// The game as it ships, started headless from its Bootstrap scene: every service sets up
// without an error line, the menu state loads the menu scene behind the curtain and gives it
// its UI and its window, and the remote interstitial interval reaches the ad network.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/SdkModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/Service.h"
#include "framework/states/LoadingCurtain.h"
#include "game/core/ProjectBehaviour.h"
#include "game/ui/UICamera.h"
#include "game/ui/UICanvas.h"
#include "game/ui/WindowBase.h"
#include "tests/game/support/GameTestEngine.h"
#include "tests/support/ConsoleCapture.h"

namespace game {
namespace {

using Strings = std::vector<std::string>;

// Starts the game from Bootstrap and steps it frame by frame, recording how the loading curtain
// behaves until the menu is active and the curtain is gone. The checks on the error log, the
// services, the UI and the ad interval follow the loop because they describe that final state.
// ErrorLines returns the logged errors as text, so a failed comparison prints the messages
// themselves.
Strings ErrorLines(const engine::testing::ConsoleCapture& console) {
    Strings lines;
    for (const auto& line : console.Lines()) {
        if (line.kind == engine::LogKind::Error) {
            // Without the logger's stamps.
            const auto at = line.text.find("[Error] ");
            // The 8 is the length of "[Error] ", so "stamp [Error] No font" becomes "No font". A
            // line without the marker is kept whole.
            lines.push_back(at == std::string::npos ? line.text : line.text.substr(at + 8));
        }
    }
    return lines;
}

TEST(GameStart, FromBootstrapTheMenuSceneOpensBehindTheCurtainWithoutAnError) {
    testing::GameTestEngine engine;
    // Opened before the scene loads so that errors logged during service set-up are captured too.
    engine::testing::ConsoleCapture console;
    ASSERT_TRUE(engine->Scenes().LoadScene("Bootstrap"));
    const engine::World& world = engine::World::Current();
    // Looked up afresh on each call, because the curtain appears and is destroyed while the loop
    // runs and a kept pointer would dangle.
    const auto curtain = [&] { return world.FindObjectOfType<norix::LoadingCurtain>(); };
    const auto menu = [&] { return engine::SceneManager::Current().ActiveSceneName() == "Menu"; };

    // A missing curtain or a missing group counts as fully transparent, so it cannot pass for an
    // opaque curtain.
    const auto alpha = [&] {
        const auto* group =
            curtain() != nullptr ? curtain()->GetComponent<engine::ui::CanvasGroup>() : nullptr;
        return group != nullptr ? group->GetAlpha() : 0.0f;
    };

    bool curtainSeen = false;
    bool opaqueUntilMenu = true;
    bool upWhenMenuCame = false;
    // The cap of 600 frames is 20 seconds of game time, so a start that hangs ends in a failed
    // check instead of an endless loop.
    for (int frame = 0; !(menu() && curtain() == nullptr) && frame < 600; ++frame) {
        // Taken before the step so that the frame in which the menu becomes active can be told
        // from the later ones.
        const bool menuBefore = menu();
        engine->Step(1.0f / 30.0f);
        if (!menu()) {
            curtainSeen = curtainSeen || curtain() != nullptr;
            // Nothing is asked before the curtain first shows. After that, one frame below full
            // alpha, or without the curtain, makes this false for good.
            opaqueUntilMenu = opaqueUntilMenu && (!curtainSeen || alpha() == 1.0f);
        } else if (!menuBefore) {
            // The menu's first frame: its set-up is done and the fade has just begun.
            upWhenMenuCame = alpha() > 0.9f;
        }
    }
    ASSERT_TRUE(menu()) << "the menu state loaded 'Menu'";
    EXPECT_TRUE(curtainSeen && opaqueUntilMenu) << "the curtain is opaque while the menu loads";
    EXPECT_TRUE(upWhenMenuCame) << "and only begins to lift once the menu is set up";
    EXPECT_EQ(curtain(), nullptr) << "and the curtain lifted afterwards";

    EXPECT_EQ(ErrorLines(console), Strings{});
    ASSERT_NE(norix::Service::Container(), nullptr);
    EXPECT_EQ(norix::Service::Container()->Count(), 27u)
        << "nineteen framework services and eight of the game";
    EXPECT_NE(world.FindObjectOfType<ProjectBehaviour>(), nullptr) << "it survived the load";

    const auto cameras = world.FindObjectsOfType<UICamera>();
    const auto canvases = world.FindObjectsOfType<UICanvas>();
    // Both sizes are fatal checks because the first element of each list is used below.
    ASSERT_EQ(cameras.size(), 1u);
    ASSERT_EQ(canvases.size(), 1u);
    const engine::ui::Canvas* canvas = canvases[0]->GetCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetRenderMode(), engine::ui::RenderMode::ScreenSpaceCamera);
    // Compares pointers, so another camera with equal settings would not pass.
    EXPECT_EQ(canvas->GetWorldCamera(), cameras[0]->GetCamera()) << "the canvas draws through it";
    const auto windows = canvases[0]->GetTransform().Children();
    ASSERT_EQ(windows.size(), 1u) << "the menu state opened one window";
    EXPECT_NE(windows[0]->GetGameObject().GetComponent<WindowBase>(), nullptr);

    engine::sdk::AdManager* ads = engine::sdk::SdkModule::Current()->Ads().Manager();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->InterstitialInterval(), 60) << "the remote value, delivered as text";
}

}  // namespace
}  // namespace game
