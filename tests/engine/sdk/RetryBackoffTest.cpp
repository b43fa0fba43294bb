/*
 * Checks the waits RetryBackoff hands out after successive failures: they double up to a ceiling,
 * are jittered within the upper half of each step, repeat for the same seed, and start over after
 * Reset.
 */
#include "engine/sdk/RetryBackoff.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::sdk {
namespace {

using std::chrono::milliseconds;

TEST(RetryBackoff, WaitsDoubleWithJitterUpToTheCeilingAndStartAgainAfterASuccess) {
    RetryBackoff backoff(milliseconds(100), milliseconds(1000), 7);
    std::vector<long long> waits;
    for (int i = 0; i < 8; ++i) {
        waits.push_back(backoff.Next().count());
    }
    // 800 doubled would be 1600, so the fifth wait and those after it are held at 1000. Jitter
    // only shortens: the fourth wait may be anything from 400 to 800.
    const long long full[] = {100, 200, 400, 800, 1000, 1000, 1000, 1000};
    bool anyBelowFull = false;
    for (std::size_t i = 0; i < waits.size(); ++i) {
        EXPECT_GE(waits[i], full[i] / 2) << "failure " << i + 1 << ": at least half the wait";
        EXPECT_LE(waits[i], full[i]) << "failure " << i + 1 << ": never past the doubled wait";
        anyBelowFull = anyBelowFull || waits[i] < full[i];
    }
    EXPECT_TRUE(anyBelowFull) << "the waits are jittered, not the bare doubling";

    RetryBackoff same(milliseconds(100), milliseconds(1000), 7);
    RetryBackoff other(milliseconds(100), milliseconds(1000), 8);
    std::vector<long long> sameWaits;
    std::vector<long long> otherWaits;
    for (int i = 0; i < 8; ++i) {
        sameWaits.push_back(same.Next().count());
        otherWaits.push_back(other.Next().count());
    }
    EXPECT_EQ(sameWaits, waits) << "one seed, one sequence";
    EXPECT_NE(otherWaits, waits) << "players with other seeds do not come back together";

    // Eight failures have reached the ceiling, where no wait is below 500, so a wait of 50 to 100
    // can only come from a restart.
    backoff.Reset();
    const long long afterSuccess = backoff.Next().count();
    EXPECT_GE(afterSuccess, 50);
    EXPECT_LE(afterSuccess, 100) << "a success starts the doubling over";
}

}  // namespace
}  // namespace engine::sdk
