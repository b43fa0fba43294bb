// The first start of the game on a new device: every preference the services read finds no key
// and stores its default, and all of them reach the disk together rather than one commit each.

#include <gtest/gtest.h>

#include <cstddef>

#include "tests/e2e/support/PlayedGame.h"

namespace {

TEST(FirstStartPreferences, TheMissingKeysOfTheFirstStartAreWrittenInAFewCommits) {
    game::e2e::PlayedGame game;
    const std::size_t before = game.Prefs().Commits();
    ASSERT_TRUE(game.Boot());
    const std::size_t commits = game.Prefs().Commits() - before;
    EXPECT_GE(commits, 1u) << "the defaults reach the disk";
    // A dozen keys are missing on a new device; the frames that store them commit once each.
    EXPECT_LE(commits, 3u) << commits << " commits: one per frame that stores defaults is the most";
}

}  // namespace
