/*
 * Checks the frame time summary: median, 95th percentile and maximum, and what remains once more
 * frames arrive than the capacity holds.
 */
#include "engine/runtime/FrameStats.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FrameStats, MedianAndNinetyFifthPercentileByNearestRank) {
    struct Case {
        const char* what;
        std::vector<double> times;
        double median;
        double p95;
    };
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) {
        hundred.push_back(i);  // added in reverse: order must not matter
    }
    // Nearest rank rounds 0.95 * n up and takes that sorted entry: rank 3 of 3, 4 of 4 and 95 of
    // 100. The median of 1..100 averages 50 and 51.
    const Case cases[] = {
        {"one frame", {4.0}, 4.0, 4.0},
        {"odd count", {3.0, 1.0, 2.0}, 2.0, 3.0},
        {"even count averages the middle two", {1.0, 2.0, 3.0, 10.0}, 2.5, 10.0},
        {"1..100", hundred, 50.5, 95.0},
    };
    for (const Case& c : cases) {
        FrameStats stats(1000);
        for (double t : c.times) {
            stats.Add(t);
        }
        const FrameStats::Summary s = stats.Summarise();
        EXPECT_EQ(s.frames, c.times.size()) << c.what;
        EXPECT_DOUBLE_EQ(s.medianMs, c.median) << c.what;
        EXPECT_DOUBLE_EQ(s.p95Ms, c.p95) << c.what;
    }
    EXPECT_EQ(FrameStats(10).Summarise().frames, 0u) << "no frames, no numbers";
}

TEST(FrameStats, PastItsCapacityKeepsTheLatestFrames) {
    // Six times go into room for four, so 1, 2, 3 and 4 remain and the median is (2 + 3) / 2 =
    // 2.5.
    FrameStats stats(4);
    for (double t : {100.0, 100.0, 1.0, 2.0, 3.0, 4.0}) {
        stats.Add(t);
    }
    const FrameStats::Summary s = stats.Summarise();
    EXPECT_EQ(s.frames, 4u);
    EXPECT_DOUBLE_EQ(s.maxMs, 4.0) << "the two slow early frames gave way";
    EXPECT_DOUBLE_EQ(s.medianMs, 2.5);
}

}  // namespace
}  // namespace engine
