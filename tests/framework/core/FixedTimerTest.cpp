// The interval timer on the game clock: first firing, re-arming from the firing moment, no
// catching up after a clock jump, and an action that does not re-arm.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/TimeControl.h"
#include "framework/core/FixedTimer.h"

namespace norix {
namespace {

// Frames of 1/8 s keep every clock value exact in a float.
constexpr float kFrame = 0.125f;

class FixedTimerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::TimeControl::Reset(); }
    void TearDown() override { engine::TimeControl::Reset(); }

    // Runs `frames` frames of `delta`, updating the timer once per frame with an action that
    // records the clock and re-arms with `interval`.
    void Run(FixedTimer& timer, int frames, float interval, float delta = kFrame) {
        for (int i = 0; i < frames; ++i) {
            engine::TimeControl::BeginFrame(delta);
            timer.Update([&](auto rearm) {
                _fired.push_back(engine::Time::GameTime());
                rearm(interval);
            });
        }
    }

    std::vector<double> _fired;
};

TEST_F(FixedTimerTest, FiresAtTheFirstUpdateThenAfterEachInterval) {
    FixedTimer timer;
    Run(timer, 28, 1.0f);  // to 3.5 s
    const std::vector<double> expected{0.125, 1.25, 2.375, 3.5};
    EXPECT_EQ(_fired, expected) << "each next run counts from the frame that fired, not from the "
                                   "due time, so the drift is one frame per run";
}

TEST_F(FixedTimerTest, AClockJumpFiresOnceAndDoesNotCatchUp) {
    FixedTimer timer;
    Run(timer, 1, 1.0f);
    ASSERT_EQ(_fired.size(), 1u);

    Run(timer, 1, 1.0f, 5.0f);  // the clock jumps from 0.125 to 5.125
    EXPECT_EQ(_fired.size(), 2u) << "five missed seconds give one run, not five";

    Run(timer, 9, 1.0f);  // to 6.25
    const std::vector<double> expected{0.125, 5.125, 6.25};
    EXPECT_EQ(_fired, expected) << "the next run is one interval after the late one";
}

TEST_F(FixedTimerTest, StartTimeDelaysTheFirstRun) {
    FixedTimer timer(2.0f);
    Run(timer, 24, 1.0f);  // to 3 s
    const std::vector<double> expected{2.125};
    EXPECT_EQ(_fired, expected) << "due strictly after 2 s";
}

TEST_F(FixedTimerTest, TheActionChoosesEachInterval) {
    FixedTimer timer;
    const float intervals[] = {0.5f, 2.0f, 0.25f};
    std::size_t next = 0;
    for (int i = 0; i < 40; ++i) {
        engine::TimeControl::BeginFrame(kFrame);
        timer.Update([&](FixedTimer::Callback rearm) {
            _fired.push_back(engine::Time::GameTime());
            rearm(intervals[next++ % 3]);
        });
    }
    const std::vector<double> expected{0.125, 0.75, 2.875, 3.25, 3.875};
    EXPECT_EQ(_fired, expected);
}

TEST_F(FixedTimerTest, WithoutReArmingItFiresAtEveryLaterClockButOncePerClock) {
    FixedTimer timer;
    int runs = 0;
    for (int i = 0; i < 3; ++i) {
        engine::TimeControl::BeginFrame(kFrame);
        timer.Update([&](auto) { ++runs; });
        timer.Update([&](auto) { ++runs; });  // same clock: not strictly later
    }
    EXPECT_EQ(runs, 3) << "once per frame, never twice at the same clock";
}

TEST_F(FixedTimerTest, AnEmptyActionStillMovesTheTimerToNow) {
    FixedTimer timer;
    engine::TimeControl::BeginFrame(kFrame);
    timer.Update(std::function<void(FixedTimer::Callback)>{});
    int runs = 0;
    timer.Update([&](auto rearm) {
        ++runs;
        rearm(1.0f);
    });
    EXPECT_EQ(runs, 0) << "the empty action took this frame's run";

    engine::TimeControl::BeginFrame(kFrame);
    timer.Update(nullptr);
    engine::TimeControl::BeginFrame(kFrame);
    timer.Update([&](auto) { ++runs; });
    EXPECT_EQ(runs, 1) << "a timer left at now fires again at the next later clock";
}

TEST_F(FixedTimerTest, ReadsTheClockOfTheFixedStepItRunsIn) {
    FixedTimer timer;
    engine::TimeControl::BeginFrame(0.05f);
    std::vector<double> fixedFired;
    while (engine::TimeControl::EnterNextFixedStep()) {
        timer.Update([&](auto rearm) {
            fixedFired.push_back(engine::Time::GameTime());
            rearm(1.0f);
        });
    }
    engine::TimeControl::LeaveFixedSteps();
    ASSERT_EQ(fixedFired.size(), 1u);
    EXPECT_EQ(fixedFired[0], static_cast<double>(engine::Time::kFixedDeltaTime))
        << "the first physics step fires it, at that step's time";
}

}  // namespace
}  // namespace norix
