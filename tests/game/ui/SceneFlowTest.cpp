// The way a player is never stranded: a mission whose scene is missing or broken brings the menu
// back with a notice, the notice itself (one at a time, gone after a few seconds of real time),
// a link the desktop cannot open shown as text, and what Escape and Back do in the menu.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/LogKind.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Keyboard.h"
#include "engine/platform/UrlOpener.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/ScrollRect.h"
#include "framework/services/FormatArg.h"
#include "framework/services/ISocialService.h"
#include "game/core/IGameDifficultyService.h"
#include "game/core/IMissionService.h"
#include "game/core/IUIService.h"
#include "game/ui/MenuWindow.h"
#include "game/ui/PauseWindow.h"
#include "game/ui/Toast.h"
#include "tests/game/ui/MenuGame.h"
#include "tests/support/ConsoleCapture.h"

namespace game {
namespace {

using engine::LogKind;
using testing::MenuGame;

// Answers null when there is no toast. A toast that has already gone can still be found, so
// callers check IsShown as well.
Toast* FindToast() {
    return engine::World::Current().FindObjectOfType<Toast>(true);
}

// Collects errors and exceptions alike and skips warnings, so a test that expects one line also
// fails on an exception logged beside it.
std::vector<std::string> Errors(const engine::testing::ConsoleCapture& console) {
    std::vector<std::string> errors;
    for (const auto& line : console.Lines()) {
        if (line.kind == LogKind::Error || line.kind == LogKind::Exception) {
            errors.push_back(line.text);
        }
    }
    return errors;
}

// Counts only the windows that will stay. A menu window already marked for destruction is left
// out, otherwise the old and the new menu could be counted together as 2.
int LiveMenuWindows() {
    int live = 0;
    for (const MenuWindow* window : engine::World::Current().FindObjectsOfType<MenuWindow>()) {
        live += window->GetGameObject().IsDestroyPending() ? 0 : 1;
    }
    return live;
}

// Presses the mission's Play, scrolling the list until the card is on screen as a player would;
// answers whether the difficulty window opened.
bool PlayCardWindow(MenuGame& menu, const std::string& mission) {
    // May be null; then the scrolling below is skipped and the press is simply tried again on each
    // step.
    auto* list = menu.Menu<engine::ui::ScrollRect>("Content/Missions");
    const std::string play = std::string(MenuGame::kCards) + mission + "/Play";
    // A press outside the list's viewport reaches nothing: scroll on until the window opens.
    for (int step = 0; step <= 10 && menu.Difficulty("Panel") == nullptr; ++step) {
        if (list != nullptr) {
            // Goes from the top of the list (1) to the bottom (0) in tenths: step 0 gives 1.0,
            // step 3 gives 0.7 and step 10 gives 0.0, eleven tries in all.
            list->SetNormalizedPosition({0.0f, 1.0f - static_cast<float>(step) / 10.0f});
            // One frame lets the list take its new position before the press is aimed at the card.
            menu.Game().Frames(1);
        }
        // The result is ignored because a miss is expected while the card is still off screen. The
        // loop condition judges by the difficulty window instead.
        menu.ClickMenu(play);
    }
    return menu.Difficulty("Panel") != nullptr;
}

// Plays a card through both windows. The difficulty is clicked only if its window opened, so false
// can mean that either press failed.
bool PlayCard(MenuGame& menu, const std::string& mission, const std::string& difficulty) {
    return PlayCardWindow(menu, mission) &&
           menu.ClickDifficulty("Panel/Cards/" + difficulty + "/Play");
}

// The length is tested first: with a text shorter than the ending, the unsigned subtraction would
// wrap to a huge position and compare would throw.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Runs until the menu scene is up again under a lifted curtain.
bool BackInTheMenu(MenuGame& menu) {
    // Both conditions must hold in the same frame; after 600 steps without that the answer is
    // false, so a hang becomes a failed assertion.
    return menu.Game().StepUntil(
        [&] { return menu.Game().SceneIs("Menu") && !menu.Game().CurtainUp(); }, 600);
}

// One card and its names: the card in the mission list, the scene, which is also the file's stem
// and the name in the error line, and the card to press in the difficulty window.
struct MissingCase {
    const char* mission;
    const char* scene;
    const char* difficulty;
};

TEST(MissingScene, EveryCardWithoutItsSceneReturnsToTheMenuWithANoticeAndOneErrorLine) {
    const MissingCase cases[] = {{"MilitaryBase", "Mission2", "Hard"},
                                 {"Factory", "Mission4", "Normal"}};
    // A build whose cards outnumber its battlefields.
    MenuGame menu("English", [&](const std::filesystem::path& assets) {
        // This hook receives the assets folder and runs before Boot, so the game starts with the
        // scene files already gone.
        for (const MissingCase& c : cases) {
            std::filesystem::remove(assets / "Scenes" / (std::string(c.scene) + ".json"));
        }
    });
    menu.Boot();
    // Both cards are played in one run of the game, so the second row also shows that the menu
    // brought back by the first one still works.
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.mission);
        // A new capture for each row, so the count of error lines starts from zero.
        engine::testing::ConsoleCapture console;
        ASSERT_TRUE(PlayCard(menu, c.mission, c.difficulty)) << "the card can be played";
        ASSERT_TRUE(BackInTheMenu(menu)) << "the menu returns and the curtain lifts";
        // Two more frames give a late curtain, a second menu window or another error line the time
        // to appear before the checks.
        menu.Game().Frames(2);
        EXPECT_FALSE(menu.Game().CurtainUp()) << "no curtain left over the menu";
        EXPECT_EQ(LiveMenuWindows(), 1) << "exactly one menu window";
        EXPECT_TRUE(menu.Ui().Find(std::string(testing::kMenu) + "Content") != nullptr);
        EXPECT_EQ(menu.Ui().Find("UICanvas/GameDifficultyWindow"), nullptr)
            << "the difficulty window went with the old menu";
        const Toast* toast = FindToast();
        ASSERT_NE(toast, nullptr) << "a notice tells the player why";
        EXPECT_TRUE(toast->IsShown());
        EXPECT_EQ(toast->Text(), "This battlefield is not available yet");
        const std::vector<std::string> errors = Errors(console);
        // An ASSERT, because front() on an empty vector is undefined.
        ASSERT_EQ(errors.size(), 1u) << "one error line";
        // Only the ending is compared, so whatever the log puts before the message does not
        // matter. For the first row it is "'Mission2' scene not found. Load default scene ''".
        EXPECT_TRUE(EndsWith(errors.front(),
                             fmt::format("'{}' scene not found. Load default scene ''", c.scene)))
            << errors.front();
    }
}

TEST(MissingScene, TheComingSoonCardOpensNothingAndItsScenePlayedAnywayReturnsToTheMenu) {
    // A build without the developers' battlefield.
    MenuGame menu("English", [](const std::filesystem::path& assets) {
        std::filesystem::remove(assets / "Scenes" / "Mission5.json");
    });
    menu.Boot();
    // PlayCardWindow tries every scroll position before it gives up, so false means that no press
    // on the card opened the window, not that the card was off screen.
    EXPECT_FALSE(PlayCardWindow(menu, "ComingSoon")) << "the dimmed card takes no press";
    EXPECT_TRUE(menu.Game().SceneIs("Menu"));

    // Mission5 reached another way (the mission service, as a replay or a pilot would).
    auto* missions = menu.Get<IMissionService>();
    auto* difficulty = menu.Get<IGameDifficultyService>();
    ASSERT_NE(missions, nullptr);
    ASSERT_NE(difficulty, nullptr);
    // The capture starts after the presses on the dimmed card, so only the lines of the scene
    // change are counted.
    engine::testing::ConsoleCapture console;
    // Mission and difficulty are both chosen before PlayMission, which takes no arguments and has
    // to use what was selected.
    missions->SelectMission(MissionId::ComingSoon);
    difficulty->SelectGameDifficulty(GameDifficultyId::Easy);
    missions->PlayMission();
    ASSERT_TRUE(BackInTheMenu(menu)) << "the menu returns and the curtain lifts";
    menu.Game().Frames(2);
    EXPECT_FALSE(menu.Game().CurtainUp());
    EXPECT_EQ(LiveMenuWindows(), 1);
    const Toast* toast = FindToast();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->IsShown());
    EXPECT_EQ(toast->Text(), "This battlefield is not available yet");
    const std::vector<std::string> errors = Errors(console);
    ASSERT_EQ(errors.size(), 1u) << "one error line";
    EXPECT_TRUE(EndsWith(errors.front(), "'Mission5' scene not found. Load default scene ''"))
        << errors.front();
}

// The counterpart of the test before it: with Mission5.json left in place, the same calls must end
// in the battlefield, with neither the notice nor an error line.
TEST(MissingScene, TheComingSoonCardOpensNothingButItsBattlefieldPlaysThroughTheMissionService) {
    MenuGame menu;
    menu.Boot();
    EXPECT_FALSE(PlayCardWindow(menu, "ComingSoon")) << "the dimmed card takes no press";
    EXPECT_TRUE(menu.Game().SceneIs("Menu"));

    auto* missions = menu.Get<IMissionService>();
    auto* difficulty = menu.Get<IGameDifficultyService>();
    ASSERT_NE(missions, nullptr);
    ASSERT_NE(difficulty, nullptr);
    engine::testing::ConsoleCapture console;
    missions->SelectMission(MissionId::ComingSoon);
    difficulty->SelectGameDifficulty(GameDifficultyId::Hard);
    missions->PlayMission();
    // Waits for the curtain as well as the scene, so the checks below see the mission after its
    // loading has ended.
    ASSERT_TRUE(menu.Game().StepUntil(
        [&] { return menu.Game().SceneIs("Mission5") && !menu.Game().CurtainUp(); }, 600))
        << "the battlefield is up";
    const Toast* toast = FindToast();
    // No toast object at all is as good as a hidden one; a toast need not exist before the first
    // notice.
    EXPECT_TRUE(toast == nullptr || !toast->IsShown()) << "no notice: the scene is there";
    EXPECT_TRUE(Errors(console).empty()) << "no error line on the way";
}

TEST(MissingScene, TheNoticeIsInTheLanguageOfTheGame) {
    MenuGame menu("Russian", [](const std::filesystem::path& assets) {
        std::filesystem::remove(assets / "Scenes" / "Mission4.json");
    });
    menu.Boot();
    ASSERT_TRUE(PlayCard(menu, "Factory", "Easy"));
    ASSERT_TRUE(BackInTheMenu(menu));
    const Toast* toast = FindToast();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->Text(), "Это поле боя пока недоступно");
}

TEST(MissingScene, ASceneFileThatCannotBeReadAlsoReturnsToTheMenuWithTheNotice) {
    MenuGame menu("English", [](const std::filesystem::path& assets) {
        // The file exists but is not valid JSON: a bare word stands in the array, and neither
        // bracket is closed. This reaches the parser, unlike a removed file, yet must end in the
        // same notice.
        testing::WriteText(assets / "Scenes" / "Mission1.json", "{ \"objects\": [ broken");
    });
    menu.Boot();
    engine::testing::ConsoleCapture console;
    ASSERT_TRUE(PlayCard(menu, "MountainRoad", "Easy"));
    ASSERT_TRUE(BackInTheMenu(menu));
    menu.Game().Frames(2);
    EXPECT_EQ(LiveMenuWindows(), 1);
    const Toast* toast = FindToast();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->IsShown());
    EXPECT_EQ(toast->Text(), "This battlefield is not available yet");
    const std::vector<std::string> errors = Errors(console);
    ASSERT_EQ(errors.size(), 1u) << "one error line";
    // Only the middle of the message is matched, since the folder before the file name and the
    // details after "malformed" may differ.
    EXPECT_NE(errors.front().find("Mission1.json' is malformed"), std::string::npos)
        << errors.front();
}

TEST(Toast, ANewerNoticeReplacesTheOneOnScreenAndGoesAfterItsTimeEvenWhilePaused) {
    MenuGame menu;
    menu.Boot();
    auto* ui = menu.Get<IUIService>();
    ASSERT_NE(ui, nullptr);
    ui->ShowToast("SceneNotAvailable");
    menu.Game().Frames(30);  // a second
    // A named variable, because the span in the next call only points at it and does not keep it
    // alive.
    const norix::FormatArg address("https://example.org/x");
    ui->ShowToast("LinkNotOpened", std::span<const norix::FormatArg>(&address, 1));
    // Two notices were asked for, so a count of 2 would mean that the second was laid over the
    // first instead of replacing it.
    ASSERT_EQ(engine::World::Current().FindObjectsOfType<Toast>(true).size(), 1u)
        << "one notice at a time";
    // The pointer is used to the end of the test, also after the notice has gone: the toast is
    // expected to be hidden and used again, not destroyed and made anew.
    const Toast* toast = FindToast();
    EXPECT_EQ(toast->Text(), "Could not open the link. Open it by hand: https://example.org/x");

    // The newer notice has its own full time, measured in real time: the clock stands still.
    const float scale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
    // 105 frames at 30 a second are 3.5 s. The first notice is then 4.5 s old, so a timer that was
    // not restarted by the second one would already have hidden the toast.
    menu.Game().Frames(3 * 30 + 15);
    EXPECT_TRUE(toast->IsShown()) << "3.5 s after the second notice it is still there";
    // 30 more frames make 135, or 4.5 s since the second notice, so its time has to end between
    // 3.5 and 4.5 s.
    menu.Game().Frames(30);
    EXPECT_FALSE(toast->IsShown()) << "gone 4.5 s after it came";
    engine::Time::SetTimeScale(scale);

    // It lives across scene loads and comes back for the next notice.
    ui->ShowToast("SceneNotAvailable");
    EXPECT_TRUE(toast->IsShown());
    EXPECT_EQ(toast->Text(), "This battlefield is not available yet");
}

TEST(AboutArea, ALinkWithNoProgramToOpenItWarnsOnceAndShowsTheAddress) {
    MenuGame menu;
    menu.Boot();
    ASSERT_TRUE(menu.ClickMenu("Tabs/About"));
    const auto* social = menu.Get<norix::ISocialService>();
    ASSERT_NE(social, nullptr);
    // Must hold before front() is taken; an empty list has no first element.
    ASSERT_FALSE(social->GetSocialData().empty());
    const norix::SocialData& first = social->GetSocialData().front();

    engine::SetOpenerProgram("sortie-test-no-such-opener");
    engine::testing::ConsoleCapture console;
    // The cards are named after the text of the social id, so the path is built from the same
    // entry whose address is expected in the notice. The click is asserted only after the opener
    // has been reset.
    const bool clicked = menu.ClickMenu("Content/About/Links/Viewport/Cards/" +
                                        std::string(engine::EnumToString(first.SocialId)));
    engine::SetOpenerProgram({});
    ASSERT_TRUE(clicked);
    // A link that cannot be opened is a warning and not an error: exactly one line of the first
    // kind and none of the second.
    EXPECT_EQ(console.Count(LogKind::Warning), 1) << "one warning line";
    EXPECT_TRUE(console.Contains("cannot start 'sortie-test-no-such-opener'"));
    EXPECT_EQ(console.Count(LogKind::Error), 0);
    const Toast* toast = FindToast();
    ASSERT_NE(toast, nullptr) << "the player is told";
    EXPECT_TRUE(toast->IsShown());
    EXPECT_EQ(toast->Text(), "Could not open the link. Open it by hand: " + first.Url);
}

TEST(MenuBack, EscapeClosesTheWindowOverTheMenuAndQuitsOnlyFromTheMenuItself) {
    MenuGame menu;
    menu.Boot();
    ASSERT_TRUE(PlayCardWindow(menu, "DevPolygon"));
    ASSERT_NE(menu.Difficulty("Panel"), nullptr);

    // Holds the key for one frame and releases it for another, so the game sees both changes and
    // the next press counts as a new one.
    const auto press = [&](engine::Key key) {
        engine::Keyboard::SetKey(key, true);
        menu.Game().Frames(1);
        engine::Keyboard::SetKey(key, false);
        menu.Game().Frames(1);
    };
    press(engine::Key::Escape);
    EXPECT_EQ(menu.Difficulty("Panel"), nullptr) << "Escape closes the difficulty window";
    // One press may do one thing: if the same Escape also reached the menu below, the quit request
    // would already be set here.
    EXPECT_FALSE(engine::Engine::QuitRequested()) << "and only that";
    EXPECT_EQ(LiveMenuWindows(), 1);
    EXPECT_TRUE(engine::World::Current().FindObjectsOfType<PauseWindow>(true).empty())
        << "no pause in the menu";

    press(engine::Key::Back);
    EXPECT_TRUE(engine::Engine::QuitRequested()) << "Back on the bare menu quits, as before";
    // The request is static, so it is withdrawn before it can reach a later test.
    engine::Engine::CancelQuitRequest();
}

}  // namespace
}  // namespace game
