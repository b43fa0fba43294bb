// The order and counts of life events across frames, activation and destruction.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Instantiate.h"
#include "tests/support/TestEngine.h"

namespace engine {
namespace {

// Checks which life events a behaviour receives, in what order and how often, while frames run and
// objects are activated, paused, destroyed or shut down. A recording behaviour appends each event
// to this log, which all its instances share, so the log has to be cleared before the stretch a
// test wants to see. One test plays a table of small scripts and compares whole logs; the other
// two count fixed steps against game time and read the clock from inside FixedUpdate and Update.
// Each run builds its own engine and advances it by hand with chosen frame times.
std::vector<std::string> g_log;

class Recorder final : public Behaviour {
public:
    explicit Recorder(std::string name = "r") : _name(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // The name in front keeps two recorders apart in one log, as in a:OnDisable and k:OnDisable.
    void Note(const char* event) { g_log.push_back(_name + ":" + event); }
    std::string _name;
};

using Log = std::vector<std::string>;

struct Case {
    const char* what;
    std::function<void(testing::TestEngine&)> play;
    // Compared as a whole, so an extra or repeated event fails the case just as a missing one
    // does.
    Log expected;
};

TEST(Lifecycle, EventsArriveInOrderAndOnce) {
    const Case cases[] = {
        {"creation, then one 0.02 s frame",
         [](testing::TestEngine& e) {
             GameObject::Create("A").AddComponent<Recorder>();
             // The marker shows that Awake and OnEnable come from AddComponent itself, while Start
             // waits for the first frame.
             g_log.push_back("--frame");
             e.Frames(1, 0.02f);
         },
         {"r:Awake", "r:OnEnable", "--frame", "r:Start", "r:FixedUpdate", "r:Update",
          "r:LateUpdate"}},
        {"a short frame has no fixed step",
         [](testing::TestEngine& e) {
             GameObject::Create("A").AddComponent<Recorder>();
             g_log.clear();
             e.Frames(1, 0.01f);
         },
         {"r:Start", "r:Update", "r:LateUpdate"}},
        {"disable and enable again: Start stays once",
         [](testing::TestEngine& e) {
             auto& r = GameObject::Create("A").AddComponent<Recorder>();
             e.Frames(1, 0.01f);
             g_log.clear();
             r.SetEnabled(false);
             e.Frames(1, 0.01f);
             r.SetEnabled(true);
             // Game time stood at 0.02 s after the previous frame, whose fixed step fell while the
             // behaviour was off. This frame ends at 0.025 s, short of the next step at 0.04 s, so
             // no FixedUpdate is expected.
             e.Frames(1, 0.005f);
         },
         {"r:OnDisable", "r:OnEnable", "r:Update", "r:LateUpdate"}},
        {"a disabled behaviour is awake but not enabled or started",
         [](testing::TestEngine& e) {
             GameObject& a = GameObject::Create("A");
             auto component = std::make_unique<Recorder>();
             // Switched off before it is attached, because attaching an enabled one to an active
             // object logs OnEnable at once.
             component->SetEnabled(false);
             a.AddComponent(std::move(component));
             e.Frames(2, 0.02f);
         },
         {"r:Awake"}},
        {"destroy is deferred to the end of the frame",
         [](testing::TestEngine& e) {
             GameObject& a = GameObject::Create("A");
             a.AddComponent<Recorder>();
             e.Frames(1, 0.01f);
             g_log.clear();
             Destroy(a);
             // Records the state between the request and the next frame: the object still counts
             // as alive here.
             g_log.push_back(a.IsAlive() ? "--alive" : "--gone");
             // A fixed step falls due in this frame, at 0.02 s, yet neither it nor Update may
             // reach an object already marked for destruction.
             e.Frames(1, 0.01f);
             // One more frame would expose a second OnDisable or OnDestroy.
             e.Frames(1, 0.01f);
         },
         {"--alive", "r:OnDisable", "r:OnDestroy"}},
        {"a child under an inactive parent wakes when the parent activates",
         [](testing::TestEngine& e) {
             GameObject& parent = GameObject::Create("P");
             parent.SetActive(false);
             GameObject& child = GameObject::Create("C");
             child.GetTransform().SetParent(&parent.GetTransform(), false);
             // Attached only after the parent link exists; under an active parent Awake would be
             // logged here, ahead of the marker.
             child.AddComponent<Recorder>("child");
             // Uses up the fixed step at 0.02 s, so the 0.01 s frame after activation ends at 0.03
             // s and brings no FixedUpdate.
             e.Frames(1, 0.02f);
             g_log.push_back("--activate");
             parent.SetActive(true);
             e.Frames(1, 0.01f);
             // Going off and on again must give only OnDisable and OnEnable, since Awake and Start
             // are already spent.
             parent.SetActive(false);
             parent.SetActive(true);
         },
         {"--activate", "child:Awake", "child:OnEnable", "child:Start", "child:Update",
          "child:LateUpdate", "child:OnDisable", "child:OnEnable"}},
        {"pause reaches enabled behaviours",
         [](testing::TestEngine& e) {
             GameObject::Create("A").AddComponent<Recorder>();
             g_log.clear();
             e->SetPaused(true);
             // Repeats the current state on purpose: only a change may send an event, so one Pause
             // is expected.
             e->SetPaused(true);
             e->SetPaused(false);
         },
         {"r:Pause", "r:Resume"}},
        {"shutdown disables, then destroys every live object",
         [](testing::TestEngine& e) {
             GameObject::Create("A").AddComponent<Recorder>("a");
             GameObject& kept = GameObject::Create("K");
             kept.AddComponent<Recorder>("k");
             // The mark must not spare the object from shutdown, so k ends in the same way as a.
             DontDestroyOnLoad(kept);
             g_log.clear();
             e->Shutdown();
         },
         {"a:OnDisable", "a:OnDestroy", "k:OnDisable", "k:OnDestroy"}},
    };
    for (const Case& c : cases) {
        // Drops whatever the previous case and the end of its engine left in the shared log.
        g_log.clear();
        Log got;
        {
            testing::TestEngine engine;
            c.play(engine);
            got = g_log;  // the tear-down at the end of the run is not part of the case
        }
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(Lifecycle, FixedStepsFollowGameTime) {
    struct StepCase {
        float frameTime;
        int frames;
        int expectedSteps;
    };
    // The step count is total game time divided by 0.02 s, whatever the frame length. Four frames
    // of 0.05 s make 0.2 s and ten steps, spread as 2, 3, 2, 3; three frames of 0.01 s make 0.03 s
    // and one step, with 0.01 s left over.
    const StepCase cases[] = {
        {0.02f, 10, 10}, {1.0f / 120.0f, 12, 5}, {0.05f, 4, 10}, {0.01f, 3, 1}, {0.1f, 1, 5},
    };
    for (const StepCase& c : cases) {
        testing::TestEngine engine;
        g_log.clear();
        GameObject::Create("A").AddComponent<Recorder>();
        engine.Frames(c.frames, c.frameTime);
        const auto steps = std::count(g_log.begin(), g_log.end(), "r:FixedUpdate");
        EXPECT_EQ(steps, c.expectedSteps) << c.frames << " frames of " << c.frameTime << " s give "
                                          << c.expectedSteps << " fixed steps of 0.02 s";
    }
}

TEST(Lifecycle, ClockReadsTheFixedStepInsideIt) {
    struct Probe final : Behaviour {
        // Each pair holds the game time and the delta time as read inside the callback.
        std::vector<std::pair<double, float>> fixed;
        std::vector<std::pair<double, float>> frames;
        void FixedUpdate() override { fixed.emplace_back(Time::GameTime(), Time::DeltaTime()); }
        void Update() override { frames.emplace_back(Time::GameTime(), Time::DeltaTime()); }
    };
    testing::TestEngine engine;
    auto& probe = GameObject::Create("A").AddComponent<Probe>();
    engine.Frames(1, 0.05f);
    // Has to stop the test on a mismatch, because the lines below index into the vector.
    ASSERT_EQ(probe.fixed.size(), 2u);
    EXPECT_NEAR(probe.fixed[0].first, 0.02, 1e-6);
    EXPECT_NEAR(probe.fixed[1].first, 0.04, 1e-6);
    EXPECT_FLOAT_EQ(probe.fixed[1].second, 0.02f);
    ASSERT_EQ(probe.frames.size(), 1u);
    EXPECT_NEAR(probe.frames[0].first, 0.05, 1e-6) << "Update reads the frame's time again";
    EXPECT_FLOAT_EQ(probe.frames[0].second, 0.05f);

    Time::SetTimeScale(0.5f);
    // At scale 0.5 game time moves from 0.05 s to 0.09 s, passing the steps at 0.06 s and 0.08 s,
    // which brings the total to four.
    engine.Frames(1, 0.08f);
    EXPECT_NEAR(probe.frames.back().first, 0.09, 1e-6) << "half of 0.08 s passes at scale 0.5";
    EXPECT_EQ(probe.fixed.size(), 4u);
    // The scale is set through a static call, not on this engine, so it is put back. The ASSERT
    // lines all stand before the change and cannot return while it is in force.
    Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace engine
