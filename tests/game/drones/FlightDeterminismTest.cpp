// The same recorded stick input flies the drone to the same place at any frame rate: the flight
// models and the physics run on the fixed step only.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Keyboard.h"
#include "tests/game/drones/FlightRig.h"

namespace game {
namespace {

using testing::FlightRig;

// Stick positions as a recorder sampling at 30 Hz holds them: throttle, yaw, pitch, roll.
struct StickSample {
    float throttle, yaw, pitch, roll;
};

constexpr double kSampleRate = 30.0;

std::vector<StickSample> RecordedFlight(MovementId model) {
    std::vector<StickSample> samples;
    // Acro needs about half throttle to hold its height; Casual holds it by itself.
    const float hover = model == MovementId::Acro ? 0.5f : 0.0f;
    // The self-levelling modes lean only as far as the stick says and only while it is held; a
    // forward flick flies them far enough, and its peaks take Horizon into its rate range.
    const bool levels = model == MovementId::Angle || model == MovementId::Horizon;
    const float lean = levels ? 0.7f : 0.0f;
    const float flick = levels ? 0.28f : 0.5f;
    const float held = levels ? 1.2f : 0.6f;  // seconds of every two
    for (int i = 0; i < static_cast<int>(10.0 * kSampleRate) + 1; ++i) {
        const auto t = static_cast<float>(i / kSampleRate);
        StickSample s{hover + 0.4f * std::sin(0.9f * t), 0.6f * std::sin(0.5f * t), 0.0f, 0.0f};
        // The right stick is flicked now and then and let go in between, so the levelling
        // of the assisted mode takes part too.
        if (std::fmod(t, 2.0f) < held) {
            s.pitch = lean + flick * std::cos(1.3f * t);
            s.roll = -0.3f;
        }
        samples.push_back(s);
    }
    return samples;
}

// Plays the recording back through the flight input every frame, as the on-screen sticks write
// theirs.
class StickPlayer final : public engine::Behaviour {
public:
    // The sticks stand as recorded from the first step on, which may come before any Update.
    void Start() override { Write(0); }
    void Update() override {
        Write(static_cast<std::size_t>(engine::Time::GameTime() * kSampleRate + 1e-4));
    }
    void Write(std::size_t index) {
        const StickSample& s = (*samples)[std::min(index, samples->size() - 1)];
        input->SetJoystickInput(InputJoystickType::Throttle, s.throttle);
        input->SetJoystickInput(InputJoystickType::Yaw, s.yaw);
        input->SetJoystickInput(InputJoystickType::Pitch, s.pitch);
        input->SetJoystickInput(InputJoystickType::Roll, s.roll);
    }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
    }

    const std::vector<StickSample>* samples = nullptr;
    IInputWrapperService* input = nullptr;
};

// Where the drone is at every physics step.
class TrackRecorder final : public engine::Behaviour {
public:
    void FixedUpdate() override { track.push_back(body->GetPosition()); }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
    }

    engine::Rigidbody* body = nullptr;
    std::vector<glm::vec3> track;
};

// The positions at every step of ten seconds of flight, and the position at the end.
std::vector<glm::vec3> FlyTenSeconds(MovementId model, const std::vector<StickSample>& recording,
                                     float frameTime) {
    FlightRig rig;
    rig.Choose(model);
    engine::GameObject& ground = engine::GameObject::Create("Ground");
    ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<engine::BoxCollider>().SetSize({400.0f, 1.0f, 400.0f});
    const testing::Drone drone = rig.Spawn({.position = {0.0f, 8.0f, 0.0f}});
    auto& player = drone.object->AddComponent<StickPlayer>();
    player.samples = &recording;
    player.input = &rig.Input();
    auto& recorder = drone.object->AddComponent<TrackRecorder>();
    recorder.body = drone.body;
    const double end = engine::Time::GameTime() + 10.0;
    while (engine::Time::GameTime() < end - 1e-6) {
        rig.Engine()->Step(frameTime);
    }
    recorder.track.push_back(drone.body->GetPosition());
    return recorder.track;
}

TEST(FlightDeterminism, RecordedSticksReachTheSamePlaceAtEveryFrameRate) {
    for (const MovementId model :
         {MovementId::Casual, MovementId::Acro, MovementId::Angle, MovementId::Horizon}) {
        const std::vector<StickSample> recording = RecordedFlight(model);
        const std::vector<glm::vec3> reference = FlyTenSeconds(model, recording, 1.0f / 60.0f);
        ASSERT_EQ(reference.size(), 501u) << "500 steps of 0.02 s, then the end";
        ASSERT_GT(glm::length(reference.back() - reference.front()), 5.0f)
            << engine::EnumToString(model) << ": the drone must really fly for this to mean much";
        for (const float frameTime : {1.0f / 30.0f, 1.0f / 120.0f}) {
            const std::vector<glm::vec3> track = FlyTenSeconds(model, recording, frameTime);
            ASSERT_EQ(track.size(), reference.size()) << "frame time " << frameTime;
            float worst = 0.0f;
            for (std::size_t i = 0; i < track.size(); ++i) {
                worst = std::max(worst, glm::length(track[i] - reference[i]));
            }
            EXPECT_LT(worst, 0.01f) << engine::EnumToString(model) << " at frames of " << frameTime
                                    << " s: the same path all along";
            EXPECT_LT(glm::length(track.back() - reference.back()), 0.01f)
                << engine::EnumToString(model) << " at frames of " << frameTime
                << " s: within a centimetre after 10 s";
        }
    }
}

// A keyboard pilot's ten seconds: which keys are down at game time t. Every press and release
// falls on a 30 Hz frame, so each frame rate sees it at the same moment.
bool KeyDown(engine::Key key, double t) {
    const auto within = [t](double from, double to) { return t >= from - 1e-6 && t < to - 1e-6; };
    switch (key) {
        case engine::Key::W:
            return within(0.0, 6.0);
        case engine::Key::D:
            return within(1.0, 1.4) || within(5.0, 5.2);
        case engine::Key::A:
            return within(3.0, 3.3);
        case engine::Key::Up:
            return within(2.0, 2.5) || within(7.0, 7.1);
        case engine::Key::Right:
            return within(4.0, 4.3);
        default:
            return false;
    }
}

std::vector<glm::vec3> FlyTenSecondsOnKeys(float frameTime) {
    FlightRig rig;
    rig.Choose(MovementId::Casual);
    engine::GameObject& ground = engine::GameObject::Create("Ground");
    ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<engine::BoxCollider>().SetSize({400.0f, 1.0f, 400.0f});
    const testing::Drone drone = rig.Spawn({.position = {0.0f, 8.0f, 0.0f}});
    auto& recorder = drone.object->AddComponent<TrackRecorder>();
    recorder.body = drone.body;
    // Start on a moment that is a whole number of frames and of physics steps at every rate.
    const double start = engine::Time::GameTime() + 0.1;
    while (engine::Time::GameTime() < start - 1e-6) {
        rig.Engine()->Step(frameTime);
    }
    while (engine::Time::GameTime() < start + 10.0 - 1e-6) {
        // As the platform does: the keys as they stand when the frame starts.
        const double t = engine::Time::GameTime() - start;
        for (const engine::Key key : {engine::Key::W, engine::Key::D, engine::Key::A,
                                      engine::Key::Up, engine::Key::Right}) {
            engine::Keyboard::SetKey(key, KeyDown(key, t));
        }
        rig.Engine()->Step(frameTime);
    }
    engine::Keyboard::Reset();
    recorder.track.push_back(drone.body->GetPosition());
    return recorder.track;
}

TEST(FlightDeterminism, HeldKeysFlyTheSamePathAtEveryFrameRate) {
    engine::Keyboard::Reset();
    const std::vector<glm::vec3> reference = FlyTenSecondsOnKeys(1.0f / 60.0f);
    ASSERT_GT(glm::length(reference.back() - reference.front()), 20.0f)
        << "the keys must really fly the drone for this to mean much";
    for (const float frameTime : {1.0f / 30.0f, 1.0f / 120.0f}) {
        const std::vector<glm::vec3> track = FlyTenSecondsOnKeys(frameTime);
        ASSERT_EQ(track.size(), reference.size()) << "frame time " << frameTime;
        float worst = 0.0f;
        for (std::size_t i = 0; i < track.size(); ++i) {
            worst = std::max(worst, glm::length(track[i] - reference[i]));
        }
        // The ramps move on the physics steps, so only rounding of the frame times is left.
        EXPECT_LT(worst, 0.01f) << "frames of " << frameTime << " s: the same path all along";
        EXPECT_LT(glm::length(track.back() - reference.back()), 0.01f)
            << "frames of " << frameTime << " s: where the flight ends";
    }
}

}  // namespace
}  // namespace game
