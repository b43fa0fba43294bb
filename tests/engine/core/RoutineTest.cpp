/*
 * Drives coroutine routines through a scheduler and checks when they resume, how they nest, how
 * they are stopped and where their failures go. Start runs a routine up to its first wait; after
 * that a frame advances the static clock and a tick resumes the routines whose waits are over. The
 * helper coroutines write to logs, counters and frame numbers held by the test, so the assertions
 * see the order and the exact frame of each turn. The clock is shared by all schedulers and is
 * reset around each test.
 */
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/TimeControl.h"

namespace engine {
namespace {

// Counts its own destruction, to see a routine's locals go when it ends.
struct Tally {
    // Counts through a pointer, so the counter has to outlive the coroutine frame that holds the
    // tally.
    int* destroyed;
    ~Tally() { ++*destroyed; }
};

using Log = std::vector<std::string>;

// The reference is kept across the wait, so the caller's variable must outlive the routine. It
// keeps its old value until the wait ends, which lets a test use -1 for "not yet".
Routine RecordFrameAfterWait(float seconds, std::int64_t& resumedOn) {
    co_await WaitForSeconds{seconds};
    resumedOn = Time::FrameCount();
}

// Logs its name once per frame for ever.
Routine Loop(std::string name, Log& log, int& destroyed) {
    Tally tally{&destroyed};
    // The loop has no exit, so the tally above is counted only when the frame is destroyed from
    // outside.
    for (;;) {
        co_await NextFrame{};
        log.push_back(name);
    }
}

// Holds a tally of its own besides the one in Loop, so ending one nested routine adds two to the
// count: one for the caller's frame and one for the child's.
Routine NestedLoop(std::string name, Log& log, int& destroyed) {
    Tally tally{&destroyed};
    co_await Loop(std::move(name), log, destroyed);
}

// Has no wait, so it runs from start to finish in its first turn. Calling it only creates the
// routine; the counter moves once it is started or awaited.
Routine Immediate(int& ran) {
    ++ran;
    co_return;
}

Routine Inner(Log& log) {
    log.push_back("inner start");
    co_await WaitForSeconds{0.2f};
    log.push_back("inner end");
}

Routine Outer(Log& log) {
    log.push_back("outer start");
    co_await Inner(log);
    log.push_back("outer after inner");
    int ran = 0;
    co_await Immediate(ran);
    log.push_back(ran == 1 ? "waitless child ran within" : "waitless child missing");
    co_await NextFrame{};
    log.push_back("outer end");
}

// Awaits the next lower level before its own NextFrame, so the waits add up instead of running
// side by side. Depth(1) finishes level 0 on frame 1 and level 1 on frame 2.
Routine Depth(int level, std::vector<std::pair<int, std::int64_t>>& done) {
    if (level > 0) {
        co_await Depth(level - 1, done);
    }
    co_await NextFrame{};
    done.emplace_back(level, Time::FrameCount());
}

Routine FailLater(const char* message) {
    co_await NextFrame{};
    throw std::runtime_error(message);
}

Routine FailAtOnce(const char* message) {
    throw std::runtime_error(message);
    // Not reached, but its presence makes the function a coroutine. Without it the exception would
    // leave the plain call, before the scheduler had a routine to run.
    co_return;
}

Routine FailingCondition(int& destroyed) {
    Tally tally{&destroyed};
    // The throw comes while the scheduler polls the condition, not while the body runs. The return
    // type is spelled out because a lambda that only throws would be deduced to return void.
    co_await WaitUntil{[]() -> bool { throw std::runtime_error("condition"); }};
}

Routine CatchNested(std::string& caught) {
    try {
        // A child's exception is rethrown at this await, so an ordinary try block around it
        // catches a failure that happens frames later.
        co_await FailLater("inner failure");
    } catch (const std::exception& e) {
        caught = e.what();
    }
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { TimeControl::Reset(); }
    void TearDown() override { TimeControl::Reset(); }

    // The clock has to move before the tick, since waits are judged by the game time and frame
    // number the tick finds.
    void Frame(float dt = 0.1f) {
        TimeControl::BeginFrame(dt);
        scheduler.Tick();
    }

    // Collects what the scheduler reports instead of printing it.
    void CaptureErrors() {
        // The handler holds its own share of the error log. That member is declared after the
        // scheduler and so destroyed before it, and the shared pointer keeps the log alive for as
        // long as the handler exists.
        scheduler.SetErrorHandler([errors = _errors](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                errors->push_back(ex.what());
            }
        });
    }
    const Log& Errors() const { return *_errors; }

    // Declared before the scheduler: its routines write here until it is gone.
    Log log;
    // Needed until the scheduler is gone as well: destroying the remaining routines runs their
    // tallies, which write here.
    int destroyed = 0;
    RoutineScheduler scheduler;

private:
    std::shared_ptr<Log> _errors = std::make_shared<Log>();
};

TEST_F(RoutineTest, WaitForSecondsEndsOnTheFirstFrameThatReachesIt) {
    struct Case {
        float dt;
        float seconds;
        int framesBeforeStart;
        std::int64_t expectedFrame;
        const char* why;
    };
    // The row with 0.02 s frames guards against rounding: 0.02f lies slightly below 0.02, so an
    // exact sum of fifty is just short of 1 s, and the wait must still end on frame 50, not 51. In
    // the row with five earlier frames the wait begins at 0.5 s and ends at 0.8 s, on frame 8.
    const Case cases[] = {
        {0.1f, 0.3f, 0, 3, "three frames of 0.1 s"},
        {0.1f, 0.25f, 0, 3, "a wait that ends between frames resumes on the later one"},
        {0.02f, 1.0f, 0, 50, "fifty float frames of 0.02 s make one second"},
        {1.0f / 60.0f, 0.5f, 0, 30, "half a second at sixty frames per second"},
        {0.3f, 1.0f, 0, 4, "0.9 s falls short of a second, 1.2 s is past it"},
        {0.5f, 0.1f, 0, 1, "a frame longer than the wait ends it on the next frame"},
        {0.1f, 0.0f, 0, 1, "a zero wait still lets one frame pass"},
        {0.1f, 0.3f, 5, 8, "the wait counts from the frame it began in"},
        {0.25f, 1.0f, 2, 6, "begun at 0.5 s, it ends at 1.5 s"},
    };
    for (const Case& c : cases) {
        // Each row needs frame numbers that start from zero again, with a scheduler that holds no
        // routine from the row before.
        TimeControl::Reset();
        RoutineScheduler local;
        for (int f = 0; f < c.framesBeforeStart; ++f) {
            TimeControl::BeginFrame(c.dt);
            local.Tick();
        }
        std::int64_t resumedOn = -1;
        local.Start(RecordFrameAfterWait(c.seconds, resumedOn));
        // The cap only stops a wait that never ends; the longest row needs 50 frames.
        for (int f = 0; f < 200 && resumedOn < 0; ++f) {
            TimeControl::BeginFrame(c.dt);
            local.Tick();
        }
        EXPECT_EQ(resumedOn, c.expectedFrame)
            << c.why << " (dt " << c.dt << ", wait " << c.seconds << ")";
    }
}

TEST_F(RoutineTest, WaitsNeverEndInTheFrameTheyBegan) {
    TimeControl::BeginFrame(0.1f);  // started from frame 1's update, ticked later in frame 1
    std::int64_t timedOn = -1;
    scheduler.Start(RecordFrameAfterWait(0.0f, timedOn));
    scheduler.Start(Loop("stepped", log, destroyed));

    // Ticks without a new frame, which Frame() cannot do. Both waits must go by the frame number,
    // not by how often the scheduler is ticked.
    scheduler.Tick();
    scheduler.Tick();
    EXPECT_EQ(timedOn, -1) << "two ticks in frame 1 do not end a wait begun in frame 1";
    EXPECT_TRUE(log.empty());

    Frame();
    EXPECT_EQ(timedOn, 2);
    EXPECT_EQ(log, Log{"stepped"});
}

TEST_F(RoutineTest, FrozenTimeHoldsTimedWaitsButNotFrameWaits) {
    Time::SetTimeScale(0.0f);
    std::int64_t resumedOn = -1;
    scheduler.Start(RecordFrameAfterWait(0.5f, resumedOn));
    scheduler.Start(Loop("frame", log, destroyed));
    for (int f = 0; f < 100; ++f) {
        Frame();
    }
    EXPECT_EQ(resumedOn, -1) << "no game time passes at time scale 0";
    EXPECT_EQ(log.size(), 100u) << "frames still pass";

    Time::SetTimeScale(1.0f);
    for (int f = 0; f < 5; ++f) {
        Frame();
    }
    // The hundred frozen frames count as frames but add no time, so five frames of 0.1 s after
    // them give frame 105.
    EXPECT_EQ(resumedOn, 105) << "the wait needs its half second of running time";
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrameInStartOrder) {
    // State comes in as parameters, which the coroutine frame keeps; captures would stay in the
    // lambda object and tie the routine to its lifetime.
    auto stepper = [](std::string name, Log& out) -> Routine {
        for (int i = 1; i <= 2; ++i) {
            co_await NextFrame{};
            out.push_back(name + std::to_string(i) + "@" + std::to_string(Time::FrameCount()));
        }
    };
    scheduler.Start(stepper("a", log));
    scheduler.Start(stepper("b", log));
    scheduler.Start(stepper("c", log));
    EXPECT_EQ(scheduler.Count(), 3u);

    Frame();
    // A second tick in frame 1 must resume nobody, or a2 would show up with @1.
    scheduler.Tick();
    Frame();
    EXPECT_EQ(log, (Log{"a1@1", "b1@1", "c1@1", "a2@2", "b2@2", "c2@2"}));
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(RoutineTest, WaitUntilChecksItsConditionOncePerTick) {
    bool ready = false;
    int checks = 0;
    std::int64_t resumedOn = -1;
    auto waiter = [](bool& flag, int& calls, std::int64_t& out) -> Routine {
        co_await WaitUntil{[&flag, &calls] {
            ++calls;
            return flag;
        }};
        out = Time::FrameCount();
    };
    scheduler.Start(waiter(ready, checks, resumedOn));
    EXPECT_EQ(checks, 0) << "not checked when the wait begins";
    Frame();
    Frame();
    // One check for each of the two ticks, and none from Start.
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(resumedOn, -1);

    ready = true;
    Frame();
    EXPECT_EQ(resumedOn, 3);
    Frame();
    EXPECT_EQ(checks, 3) << "the condition is no longer polled once the wait is over";
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    scheduler.Start(Outer(log));
    EXPECT_EQ(log, (Log{"outer start", "inner start"}));
    // The inner wait ends on the second frame. In that one tick the child finishes, the caller
    // goes on, a waitless child runs through and the caller stops at its own NextFrame, which
    // leaves "outer end" for the third.
    Frame();
    EXPECT_EQ(log.size(), 2u) << "the inner wait of 0.2 s is not over after 0.1 s";
    Frame();
    EXPECT_EQ(log, (Log{"outer start", "inner start", "inner end", "outer after inner",
                        "waitless child ran within"}))
        << "the caller continues in the same tick its child ends";
    Frame();
    EXPECT_EQ(log.back(), "outer end");
    EXPECT_EQ(scheduler.Count(), 0u);

    std::vector<std::pair<int, std::int64_t>> done;
    // Three frames have passed by now; the reset makes the expected numbers count from 1 again.
    TimeControl::Reset();
    scheduler.Start(Depth(3, done));
    for (int f = 0; f < 6; ++f) {
        Frame();
    }
    const std::vector<std::pair<int, std::int64_t>> expected{{0, 1}, {1, 2}, {2, 3}, {3, 4}};
    EXPECT_EQ(done, expected) << "each level of the nest waits its own frame, innermost first";
}

TEST_F(RoutineTest, RoutineThatNeverWaitsFinishesInsideStart) {
    int ran = 0;
    RoutineHandle handle = scheduler.Start(Immediate(ran));
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(scheduler.Count(), 0u);
    handle.Stop();  // finished already: nothing to do
    RoutineHandle{}.Stop();
    // An empty routine is accepted too and gives a handle that is not running.
    EXPECT_FALSE(scheduler.Start(Routine{}).IsRunning());
}

TEST_F(RoutineTest, StopByHandleEndsTheRoutineAtOnce) {
    RoutineHandle handle = scheduler.Start(Loop("stopped", log, destroyed));
    scheduler.Start(Loop("other", log, destroyed));
    Frame();
    EXPECT_TRUE(handle.IsRunning());

    handle.Stop();
    EXPECT_EQ(destroyed, 1) << "its locals are destroyed inside Stop";
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(scheduler.Count(), 1u);
    Frame();
    EXPECT_EQ(log, (Log{"stopped", "other", "other"})) << "only the others go on";
    handle.Stop();
    EXPECT_EQ(destroyed, 1) << "a second stop changes nothing";
}

// The handle comes by reference because Start returns it only after the first turn. It is still
// empty then, and filled by the time the body resumes on the next frame.
Routine StopsItself(RoutineHandle& self, int& destroyed, Log& log) {
    Tally tally{&destroyed};
    co_await NextFrame{};
    log.push_back("stopping");
    // A coroutine frame cannot be destroyed while its body is running, so this stop takes effect
    // when the body next suspends.
    self.Stop();
    log.push_back("rest of the turn");
    co_await NextFrame{};
    log.push_back("never");
}

// The list is a reference, so a victim added after this routine was started is stopped as well.
Routine StopsOthers(std::vector<RoutineHandle>& victims, Log& log) {
    co_await NextFrame{};
    log.push_back("stopper");
    for (RoutineHandle& victim : victims) {
        victim.Stop();
    }
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
    RoutineHandle self;
    self = scheduler.Start(StopsItself(self, destroyed, log));
    Frame();
    EXPECT_EQ(log, (Log{"stopping", "rest of the turn"}))
        << "the current turn runs to the routine's next wait";
    EXPECT_EQ(destroyed, 1) << "then it ends within the same tick";
    EXPECT_FALSE(self.IsRunning());
    Frame();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(RoutineTest, RoutineCanStopOthersDuringTheTick) {
    std::vector<RoutineHandle> victims;
    victims.push_back(scheduler.Start(Loop("before", log, destroyed)));
    // Started between the two victims on purpose: resuming in start order, "before" has had its
    // turn when the stop comes and "after" has not.
    scheduler.Start(StopsOthers(victims, log));
    victims.push_back(scheduler.Start(Loop("after", log, destroyed)));

    Frame();
    EXPECT_EQ(log, (Log{"before", "stopper"})) << "the later victim is not resumed in that tick";
    EXPECT_EQ(destroyed, 2);
    Frame();
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(RoutineTest, RoutineEndsWithItsHost) {
    auto host = std::make_unique<Object>();
    // Ties the routine to the life of the host, so nobody has to stop it by hand when the host
    // goes.
    RoutineHandle handle = scheduler.Start(NestedLoop("hosted", log, destroyed), host->Life());
    Frame();
    EXPECT_EQ(log.size(), 1u);

    host.reset();
    // Asked before any tick: the handle must notice the host's end by itself.
    EXPECT_FALSE(handle.IsRunning()) << "a routine of a destroyed host is over";
    EXPECT_EQ(scheduler.Count(), 0u);
    Frame();
    EXPECT_EQ(log.size(), 1u) << "its body is not resumed";
    EXPECT_EQ(destroyed, 2) << "the locals of the routine and of its nested child are destroyed";

    // A life block made by hand and already dead stands in for a host destroyed before Start.
    auto gone = std::make_shared<LifeBlock>();
    gone->alive = false;
    int ran = 0;
    scheduler.Start(Immediate(ran), gone);
    EXPECT_EQ(ran, 0) << "nothing runs for a host that is already gone";
}

Routine Spawned(Log& log) {
    log.push_back("child first turn");
    // The condition is true from the beginning, so only the rule that a new wait is first checked
    // on a later tick can hold this routine back.
    co_await WaitUntil{[] { return true; }};
    log.push_back("child resumed");
}

Routine Spawner(RoutineScheduler& scheduler, Log& log) {
    co_await NextFrame{};
    log.push_back("spawning");
    scheduler.Start(Spawned(log));
    log.push_back("spawned");
}

TEST_F(RoutineTest, RoutineStartedDuringATickWaitsForTheNextTick) {
    scheduler.Start(Spawner(scheduler, log));
    Frame();
    EXPECT_EQ(log, (Log{"spawning", "child first turn", "spawned"}))
        << "its first turn runs inside Start, but its wait is first checked at the next tick";
    Frame();
    EXPECT_EQ(log.back(), "child resumed");
}

TEST_F(RoutineTest, FailuresAreReportedAndEndOnlyTheFailingRoutine) {
    CaptureErrors();
    scheduler.Start(Loop("healthy", log, destroyed));
    scheduler.Start(FailAtOnce("early"));
    EXPECT_EQ(Errors(), Log{"early"}) << "a failure in the first turn is reported from Start";

    scheduler.Start(FailLater("late"));
    scheduler.Start(FailingCondition(destroyed));
    Frame();
    // The two later failures happen in the same tick and are reported in start order.
    EXPECT_EQ(Errors(), (Log{"early", "late", "condition"}));
    // Only the routine with the throwing condition is counted, because the healthy loop still
    // holds its own tally.
    EXPECT_EQ(destroyed, 1) << "a routine whose condition throws is ended";
    EXPECT_EQ(scheduler.Count(), 1u);
    Frame();
    EXPECT_EQ(log.size(), 2u) << "the healthy routine is unaffected";

    std::string caught;
    scheduler.Start(CatchNested(caught));
    Frame();
    EXPECT_EQ(caught, "inner failure") << "a nested routine's failure reaches its caller";
    EXPECT_EQ(Errors().size(), 3u) << "a caught failure is not reported";

    // A scheduler without a handler of its own, since the fixture's one now collects errors. Its
    // default is to write the message to standard error.
    RoutineScheduler unhandled;
    ::testing::internal::CaptureStderr();
    unhandled.Start(FailAtOnce("written out"));
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("written out"), std::string::npos) << "by default: " << written;
}

Routine StopsEverything(RoutineScheduler& scheduler, Log& log) {
    co_await NextFrame{};
    scheduler.StopAll();
    // Runs although StopAll covers the caller too: the current turn is finished first, as with a
    // routine that stops itself.
    log.push_back("after StopAll");
    co_await NextFrame{};
    log.push_back("never");
}

TEST_F(RoutineTest, StopAllEndsEveryRoutineAlsoFromInsideOne) {
    scheduler.Start(Loop("a", log, destroyed));
    scheduler.Start(NestedLoop("b", log, destroyed));
    scheduler.StopAll();
    // One tally from the plain loop and two from the nested one. The second round adds only the
    // two loops, which makes five, as the stopping routine has no tally.
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(scheduler.Count(), 0u);

    scheduler.Start(Loop("earlier", log, destroyed));
    scheduler.Start(StopsEverything(scheduler, log));
    scheduler.Start(Loop("later", log, destroyed));
    Frame();
    // The routine named "later" comes after the caller in start order and must not get its turn in
    // this tick.
    EXPECT_EQ(log, (Log{"earlier", "after StopAll"})) << "the caller ends at its next wait";
    EXPECT_EQ(destroyed, 5);
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(RoutineTest, SchedulerEndsItsRoutinesWhenItGoes) {
    RoutineHandle survivor;
    {
        RoutineScheduler local;
        // The handle leaves the block while its scheduler does not, so it has to find out that its
        // routine is over without reaching into the scheduler.
        survivor = local.Start(NestedLoop("local", log, destroyed));
    }
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(survivor.IsRunning());
    survivor.Stop();  // its scheduler is gone: must be harmless
}

}  // namespace
}  // namespace engine
