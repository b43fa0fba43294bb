// The three rating pages on a running mission: which page leads where, what each opens through
// the social service, that the HUD's callback runs exactly once at the end, and that every page
// records the offer, with or without a callback.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/platform/UrlOpener.h"
#include "framework/services/ISocialService.h"
#include "framework/services/UrlExtensions.h"
#include "game/ui/Toast.h"
#include "tests/game/ui/MissionUiGame.h"

namespace game {
namespace {

using testing::MissionUiGame;
using testing::RecordingOpener;
using testing::Strings;

// Compared whole with what was opened, not as a prefix, so the page may add nothing after the
// final "id=".
constexpr const char* kStore = "https://play.google.com/store/apps/details?id=";
// Also compared whole: the spaces in the subject must arrive percent-encoded as %20, and the body
// stays empty.
constexpr const char* kMail = "mailto:feedback@example.com?subject=Game%20Name%20Feedback&body=";

TEST(RateUsWindow, EachWayThroughThePagesOpensWhatItSaysAndRestoresTheHudOnce) {
    struct Case {
        const char* first;  // button on the question page
        const char* page;   // the page it leads to
        const char* last;   // button on that page
        // What the opener must have recorded by the end, in order; an empty list means that no
        // link was opened.
        Strings opened;
    };
    const Case cases[] = {
        {"Panel/Yes", "RateUsStars", "Panel/Rate", {kStore}},
        {"Panel/Yes", "RateUsStars", "Panel/Later", {}},
        {"Panel/Yes", "RateUsStars", "Panel/Close", {}},
        {"Panel/No", "RateUsFeedback", "Panel/Write", {kMail}},
        {"Panel/No", "RateUsFeedback", "Panel/Later", {}},
        {"Panel/No", "RateUsFeedback", "Panel/Close", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.page + "/" + c.last);
        // Every row gets its own game, so an offer or a window left by one row cannot change the
        // next.
        MissionUiGame game;
        game.Start();
        RecordingOpener opener;
        int hudRestored = 0;
        game.Open(WindowId::RateUs, [&hudRestored] { ++hudRestored; });
        ASSERT_TRUE(game.Shown("RateUs"));

        ASSERT_TRUE(game.Click("RateUs", c.first));
        EXPECT_FALSE(game.Exists("RateUs")) << "the question page makes way";
        ASSERT_TRUE(game.Shown(c.page));
        // The question page must hand its callback on, not run it: a 1 here would bring the HUD
        // back under the second page.
        EXPECT_EQ(hudRestored, 0);

        ASSERT_TRUE(game.Click(c.page, c.last));
        EXPECT_FALSE(game.Exists(c.page));
        // The count has to be exactly 1. A dropped callback leaves 0, and one run by both pages
        // gives 2.
        EXPECT_EQ(hudRestored, 1);
        EXPECT_EQ(opener.Opened(), c.opened);
    }
}

TEST(RateUsWindow, WithNothingToOpenTheStoreOrTheMailThePlayerIsShownTheAddress) {
    struct Case {
        const char* first;
        const char* page;
        const char* last;
        // The whole notice. The store row shows the full link, while the mail row shows the bare
        // address without "mailto:", subject or body.
        std::string shown;
    };
    const Case cases[] = {
        {"Panel/Yes", "RateUsStars", "Panel/Rate",
         std::string("Could not open the link. Open it by hand: ") + kStore},
        {"Panel/No", "RateUsFeedback", "Panel/Write",
         "Could not open the link. Open it by hand: feedback@example.com"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        MissionUiGame game;
        game.Start();
        int hudRestored = 0;
        game.Open(WindowId::RateUs, [&hudRestored] { ++hudRestored; });
        ASSERT_TRUE(game.Click("RateUs", c.first));
        // Starting a program of this name is meant to fail, which takes the page down its fallback
        // path. It is set only now, just before the click that opens a link.
        engine::SetOpenerProgram("sortie-test-no-such-opener");
        // The result is kept and asserted after the reset, because a failing ASSERT returns at
        // once and would leave the opener program changed for later tests.
        const bool clicked = game.Click(c.page, c.last);
        engine::SetOpenerProgram({});
        ASSERT_TRUE(clicked);
        EXPECT_FALSE(game.Exists(c.page)) << "the page still closes";
        EXPECT_EQ(hudRestored, 1);
        // Finding the object does not prove that the player sees it, so IsShown is checked
        // separately.
        const Toast* toast = engine::World::Current().FindObjectOfType<Toast>(true);
        ASSERT_NE(toast, nullptr);
        EXPECT_TRUE(toast->IsShown());
        EXPECT_EQ(toast->Text(), c.shown);
    }
}

TEST(RateUsWindow, TheQuestionPageCanBeLeftAtOnce) {
    MissionUiGame game;
    game.Start();
    int hudRestored = 0;
    game.Open(WindowId::RateUs, [&hudRestored] { ++hudRestored; });
    ASSERT_TRUE(game.Click("RateUs", "Panel/Close"));
    EXPECT_FALSE(game.Exists("RateUs"));
    EXPECT_FALSE(game.Exists("RateUsStars"));
    EXPECT_FALSE(game.Exists("RateUsFeedback"));
    EXPECT_EQ(hudRestored, 1);
}

TEST(RateUsWindow, EveryPageRecordsTheOfferAlsoWithoutACallback) {
    struct Case {
        WindowId id;
        const char* window;
        const char* button;
        bool withCallback;
    };
    // The last two rows open their page directly, without the question page first, so each page
    // has to record the offer by itself.
    const Case cases[] = {
        {WindowId::RateUs, "RateUs", "Panel/Close", true},
        {WindowId::RateUs, "RateUs", "Panel/Close", false},
        {WindowId::RateUsStars, "RateUsStars", "Panel/Later", false},
        {WindowId::RateUsFeedback, "RateUsFeedback", "Panel/Later", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + (c.withCallback ? " with" : " without") +
                     " a callback");
        MissionUiGame game;
        game.Start();
        auto* social = game.Get<norix::ISocialService>();
        ASSERT_NE(social, nullptr);
        // Without this check, the EXPECT_FALSE after opening could pass on an offer that was
        // already recorded.
        ASSERT_TRUE(social->TryOpen()) << "a fresh install may be asked";
        int hudRestored = 0;
        // Stays empty in the rows without a callback. Calling an empty std::function throws, so a
        // page has to test it before running it.
        std::function<void()> callback;
        if (c.withCallback) {
            callback = [&hudRestored] { ++hudRestored; };
        }
        game.Open(c.id, callback);
        // Checked before the button is clicked, so recording only on closing would fail here.
        EXPECT_FALSE(social->TryOpen()) << "recorded as soon as the page opens";
        EXPECT_TRUE(game.Game().Engine().Prefs().GetInt("SocialSettings_isOpenedByThisUser") == 1)
            << "and stored for the next runs";
        ASSERT_TRUE(game.Click(c.window, c.button));
        EXPECT_FALSE(game.Exists(c.window));
        EXPECT_EQ(hudRestored, c.withCallback ? 1 : 0);
    }
}

}  // namespace
}  // namespace game
