/*
 * Checks how named routines are started and stopped on a host behaviour, using an endless routine
 * that counts its frames and the destruction of its locals. The fixture creates the engine first,
 * then a host object, and keeps a reference to the loaded settings so that a test can switch the
 * debug lines. Each test makes its own runner on that host, starts routines, steps frames and
 * compares the counters with the handle's state. A routine ends either through StopCoroutine or
 * with the host object.
 */
#include "framework/states/CoroutineRunnerService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FrameworkTestEngine.h"

namespace norix {
namespace {

class RunnerHost final : public engine::Behaviour {};

// Counts its own destruction, to see a routine's locals go when it ends.
struct Tally {
    int* destroyed;
    // The pointer leads to a counter outside the routine, which can still be read once the
    // routine's frame is gone.
    ~Tally() { ++*destroyed; }
};

// The loop has no exit, so the tally is destroyed only when the routine's frame is. Both counters
// are kept as references and must outlive the routine. After n resumes the frame count is n + 1,
// because one is added before the first wait.
engine::Routine CountFrames(int& frames, int& destroyed) {
    Tally tally{&destroyed};
    ++frames;
    for (;;) {
        co_await engine::NextFrame{};
        ++frames;
    }
}

class RunnerTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so testEngine has to stay first:
    // creating the host and loading the settings both need it.
    RunnerTest()
        : hostObject(engine::GameObject::Create("Host")),
          host(hostObject.AddComponent<RunnerHost>()),
          settings(*testEngine->GetResources().Load<CoroutineRunnerSettings>(
              "Norix/CoroutineRunnerSettings")) {}

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& line : console.Lines()) {
            lines.push_back(line.text);
        }
        return lines;
    }

    testing::FrameworkTestEngine testEngine;
    engine::GameObject& hostObject;
    RunnerHost& host;
    CoroutineRunnerSettings& settings;
    engine::testing::ConsoleCapture console;
    int frames = 0;
    int destroyed = 0;
};

TEST_F(RunnerTest, StartRunsAtOnceAndStopEndsTheRoutine) {
    // Both passes share one fixture, so the console and the counters are reset each time. Debug is
    // set before the runner is made, so the runner works with the new value from the start.
    for (const bool debug : {false, true}) {
        settings.Debug = debug;
        console.Clear();
        frames = 0;
        destroyed = 0;
        CoroutineRunnerService runner(host);

        const CoroutineHandle handle =
            runner.StartCoroutine(CountFrames(frames, destroyed), "Count");
        EXPECT_EQ(frames, 1) << "the body runs up to its first wait inside the call";
        EXPECT_TRUE(handle.IsRunning());
        EXPECT_EQ(handle.Name(), "Count");
        // One count from the start plus three frames gives 4.
        testEngine.Frames(3);
        EXPECT_EQ(frames, 4) << "then once per frame";

        runner.StopCoroutine(handle);
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_EQ(destroyed, 1) << "stopping ends the routine and its locals";
        testEngine.Frames(3);
        EXPECT_EQ(frames, 4) << "a stopped routine does not run";

        const std::vector<std::string> expected =
            debug ? std::vector<std::string>{"Start coroutine 'Count'", "Stop coroutine 'Count'"}
                  : std::vector<std::string>{};
        EXPECT_EQ(Lines(), expected) << "debug " << debug;
    }
}

TEST_F(RunnerTest, RoutinesEndWithTheirHost) {
    CoroutineRunnerService runner(host);
    const CoroutineHandle handle = runner.StartCoroutine(CountFrames(frames, destroyed));
    EXPECT_EQ(handle.Name(), "Routine") << "a routine started without a name";
    testEngine.Frames(2);
    engine::Destroy(hostObject);
    testEngine.Frames(1);  // the host goes at the end of this frame
    // The count is taken once the host is gone, so the test does not depend on whether the routine
    // still ran in the host's last frame.
    const int seen = frames;
    testEngine.Frames(3);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(frames, seen) << "the routine went with its host";

    // Calling CountFrames only makes the routine. The unchanged count shows that its body waits
    // for the runner to start it, and with no host the runner hands back a handle that is not
    // running.
    const CoroutineHandle late = runner.StartCoroutine(CountFrames(frames, destroyed), "Late");
    EXPECT_FALSE(late.IsRunning());
    EXPECT_EQ(frames, seen) << "a gone host runs nothing";
    runner.StopCoroutine(late);  // stopping what never ran is harmless
}

TEST_F(RunnerTest, StoppingOneRoutineLeavesTheOthers) {
    CoroutineRunnerService runner(host);
    // Separate counters for the second routine, so a stop that hit the wrong one would show.
    int otherFrames = 0;
    int otherDestroyed = 0;
    const CoroutineHandle first = runner.StartCoroutine(CountFrames(frames, destroyed), "First");
    const CoroutineHandle second =
        runner.StartCoroutine(CountFrames(otherFrames, otherDestroyed), "Second");
    runner.StopCoroutine(first);
    runner.StopCoroutine(first);  // a second stop changes nothing
    testEngine.Frames(2);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    // One count at the start and one for each of the two frames.
    EXPECT_EQ(otherFrames, 3);
    EXPECT_EQ(otherDestroyed, 0);
}

}  // namespace
}  // namespace norix
