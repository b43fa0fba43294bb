// A headless frame that is not paced begins only once the work the game awaits on other
// threads has posted its completion; a paced one never waits for it.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "engine/core/AwaitedWork.h"
#include "engine/core/Time.h"
#include "tests/support/TestEngine.h"

namespace engine::testing {
namespace {

// The ticket is taken in the lambda's capture list, which runs on this thread before the worker
// starts. The work is thus already counted when the frame begins; taking it inside the worker
// would let the frame start too early.
TEST(LockstepStep, AHeadlessFrameRunsTheCompletionOfTheWorkHandedOffBeforeIt) {
    TestEngine engine;
    // The worker is slow on purpose: a frame that did not wait would run without it.
    for (const auto delay : {std::chrono::milliseconds(0), std::chrono::milliseconds(50)}) {
        bool completed = false;
        std::int64_t completedInFrame = -1;
        std::thread worker(
            [ticket = AwaitedWork::Begin(), delay, &completed, &completedInFrame]() mutable {
                std::this_thread::sleep_for(delay);
                ticket.Post([&] {
                    completed = true;
                    completedInFrame = Time::FrameCount();
                });
            });
        // Read before the step, so the completion must see exactly one more.
        const std::int64_t frame = Time::FrameCount();
        engine.Frames(1);
        EXPECT_TRUE(completed) << "the frame after the hand-off ran its completion, delay "
                               << delay.count() << " ms";
        EXPECT_EQ(completedInFrame, frame + 1) << "in that very frame";
        EXPECT_EQ(AwaitedWork::Outstanding(), 0u);
        // The worker refers to locals of this loop pass, and destroying a thread that is still
        // joinable would end the program.
        worker.join();
    }
}

TEST(LockstepStep, WorkThatEndsWithoutACompletionHoldsNoFrame) {
    TestEngine engine;
    {
        AwaitedWork::Ticket dropped = AwaitedWork::Begin();
        EXPECT_EQ(AwaitedWork::Outstanding(), 1u);
    }
    EXPECT_EQ(AwaitedWork::Outstanding(), 0u) << "a ticket dropped unposted ends its count";
    AwaitedWork::Ticket moved = AwaitedWork::Begin();
    AwaitedWork::Ticket into = std::move(moved);
    EXPECT_FALSE(moved.Held());
    EXPECT_EQ(AwaitedWork::Outstanding(), 1u) << "a moved ticket is counted once";
    // Release ends the count without posting a completion.
    into.Release();
    EXPECT_EQ(AwaitedWork::Outstanding(), 0u);
    // With a ticket still counted these unpaced frames would be held back; running through them
    // shows that none is left.
    engine.Frames(3);
}

// The promise keeps the worker blocked until the test lets it go, so the result does not hang on
// timing. If a paced frame did wait, the first Step would not return, because the release comes
// only after it.
TEST(LockstepStep, APacedFrameDoesNotWaitForAWorker) {
    TempDir dir;
    EngineOptions options = TestEngineOptions(dir.Path());
    options.paced = true;
    Engine engine(options);
    std::promise<void> release;
    std::atomic<bool> completed{false};
    std::thread worker(
        [ticket = AwaitedWork::Begin(), released = release.get_future(), &completed]() mutable {
            released.wait();
            ticket.Post([&] { completed = true; });
        });
    engine.Step(1.0f / 120.0f);
    engine.Step(1.0f / 120.0f);
    EXPECT_FALSE(completed) << "paced frames went on while the worker was held";
    release.set_value();
    // Joining here ensures the completion has been posted before the last step begins.
    worker.join();
    engine.Step(1.0f / 120.0f);
    EXPECT_TRUE(completed) << "and the completion ran in the next frame after it was posted";
}

}  // namespace
}  // namespace engine::testing
