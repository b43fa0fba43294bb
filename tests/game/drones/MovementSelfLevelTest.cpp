// The self-levelling flight modes on the real physics: Angle leans as far as the stick says and
// comes back level, holds its height and climbs on the throttle stick; Horizon leans the same near
// the centre and flips over at a full stick.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathUtil.h"
#include "tests/game/drones/FlightRig.h"

namespace game {
namespace {

using testing::FlightRig;

// The tests turn seconds into physics steps with this number, so it holds only while one fixed
// step lasts 0.02 seconds. With another step length, every wait and every expected distance below
// would be off.
constexpr int kStepsPerSecond = 50;

// Turns the world's up axis by the body's rotation. The y of the result is the cosine of the lean:
// 1 when level, 0 on its side, -1 upside down.
glm::vec3 Up(const engine::Rigidbody& body) {
    return body.GetRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

// Degrees between the body's up and the world's up.
float Tilt(const engine::Rigidbody& body) {
    // Rounding can leave y a hair outside -1 to 1, where acos returns NaN, so it is clamped first.
    return glm::degrees(std::acos(std::clamp(Up(body).y, -1.0f, 1.0f)));
}

// Each case holds one stick position from a level start, lets the lean settle for a second, then
// watches it for another second before checking heading and height.
TEST(MovementSelfLevel, TheRightStickSetsTheLeanAndTheDroneFliesThatWay) {
    struct Case {
        float pitch, roll;
        float share;        // of the mode's largest lean
        glm::vec3 heading;  // where a lean that way takes the drone
    };
    // The share is the length of the pitch and roll pair, capped at 1: 0.7071 on both axes gives
    // 1.0, and so does 1.0 on both, whose length is about 1.41.
    const Case cases[] = {
        {1.0f, 0.0f, 1.0f, {0.0f, 0.0f, 1.0f}},    // nose down: forward
        {-0.5f, 0.0f, 0.5f, {0.0f, 0.0f, -1.0f}},  // nose up: back
        {0.0f, 1.0f, 1.0f, {1.0f, 0.0f, 0.0f}},    // right wing down: right
        {0.0f, -0.3f, 0.3f, {-1.0f, 0.0f, 0.0f}},
        {0.7071f, 0.7071f, 1.0f, glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f))},
        {1.0f, 1.0f, 1.0f,
         glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f))},  // a corner stays at the limit
    };
    for (const MovementId mode : {MovementId::Angle, MovementId::Horizon}) {
        for (const Case& c : cases) {
            // Horizon turns toward rate past half a stick; only its angle-like centre leans still.
            if (mode == MovementId::Horizon && c.share > 0.45f) {
                // Of the table only the case with share 0.3 is left for Horizon; Angle runs them
                // all.
                continue;
            }
            SCOPED_TRACE(::testing::Message() << engine::EnumToString(mode) << " pitch " << c.pitch
                                              << " roll " << c.roll);
            // A new rig for each case, so no speed, lean or stick position carries over from the
            // one before.
            FlightRig rig;
            rig.Choose(mode);
            const float maxAngle = rig.StaticData().MaxAngle;
            const testing::Drone drone = rig.Spawn({.position = {0.0f, 50.0f, 0.0f}});
            rig.Sticks(0.0f, 0.0f, c.pitch, c.roll);
            rig.Steps(kStepsPerSecond);
            // Both extremes start beyond what they will measure, since a tilt lies between 0 and
            // 180. Checking the two against the same angle also catches a lean that swings around
            // the right value.
            float lowest = 1e9f;
            float highest = 0.0f;
            for (int i = 0; i < kStepsPerSecond; ++i) {
                rig.Steps(1);
                lowest = std::min(lowest, Tilt(*drone.body));
                highest = std::max(highest, Tilt(*drone.body));
            }
            EXPECT_NEAR(lowest, maxAngle * c.share, 1.0f) << "the lean follows the stick";
            EXPECT_NEAR(highest, maxAngle * c.share, 1.0f) << "and stays there while it is held";
            const glm::vec3 v = drone.body->GetVelocity();
            const glm::vec3 ground{v.x, 0.0f, v.z};
            // This has to be an ASSERT: normalizing a ground speed of zero below would give NaN. A
            // failure ends the whole test, including the cases still to come.
            ASSERT_GT(glm::length(ground), 0.5f) << "a leaning drone flies";
            // A dot product of 0.99 allows about 8 degrees between the flight path and the
            // expected heading.
            EXPECT_GT(glm::dot(glm::normalize(ground), c.heading), 0.99f)
                << "toward the side it leans to";
            EXPECT_NEAR(drone.body->GetPosition().y, 50.0f, 0.5f) << "at the height it had";
        }
    }
}

TEST(MovementSelfLevel, ACentredStickBringsTheDroneLevelAndToAStop) {
    for (const MovementId mode : {MovementId::Angle, MovementId::Horizon}) {
        SCOPED_TRACE(engine::EnumToString(mode));
        FlightRig rig;
        rig.Choose(mode);
        const testing::Drone drone = rig.Spawn({.position = {0.0f, 50.0f, 0.0f}});
        rig.Sticks(0.0f, 0.0f, 0.4f, -0.4f);
        rig.Steps(2 * kStepsPerSecond);
        // Without a real lean first, the levelling checks below would pass on a drone that never
        // moved.
        ASSERT_GT(Tilt(*drone.body), 10.0f);
        rig.Sticks(0.0f, 0.0f, 0.0f, 0.0f);
        rig.Steps(kStepsPerSecond / 2);
        EXPECT_LT(Tilt(*drone.body), 1.0f) << "level within half a second of letting go";
        rig.Steps(5 * kStepsPerSecond);
        // This is as strict as a float allows: the largest y below 1 already reads as about 0.02
        // degrees, so y has to round to 1.
        EXPECT_LT(Tilt(*drone.body), 0.01f);
        EXPECT_LT(glm::length(drone.body->GetVelocity()), 0.1f) << "and it has come to a stop";
    }
}

TEST(MovementSelfLevel, AKnockedDroneLevelsItselfWithoutAnyStick) {
    FlightRig rig;
    rig.Choose(MovementId::Angle);
    // A roll of 170 degrees starts the drone with its up axis 10 degrees short of straight down.
    const testing::Drone drone = rig.Spawn(
        {.position = {0.0f, 50.0f, 0.0f}, .rotation = engine::QuatFromEuler({0.0f, 0.0f, 170.0f})});
    // The knock is in radians per second, about 172 degrees per second, so the mode has to stop a
    // spin as well as right the drone.
    drone.body->SetAngularVelocity({3.0f, 0.0f, 0.0f});
    rig.Steps(2 * kStepsPerSecond);
    EXPECT_LT(Tilt(*drone.body), 1.0f) << "even from nearly upside down";
    EXPECT_GT(drone.body->GetPosition().y, 45.0f) << "without dropping far";
}

TEST(MovementSelfLevel, TheThrottleStickClimbsAndSinksAndACentredOneHoldsTheHeight) {
    struct Case {
        float throttle;
        float climbShare;  // of the mode's climb rate
    };
    // The last case expects no climb at all from a stick at 0.01, not a hundredth of the climb
    // rate.
    const Case cases[] = {{1.0f, 1.0f}, {0.5f, 0.5f}, {-1.0f, -1.0f}, {0.01f, 0.0f}};
    for (const MovementId mode : {MovementId::Angle, MovementId::Horizon}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << engine::EnumToString(mode) << " throttle " << c.throttle);
            FlightRig rig;
            rig.Choose(mode);
            const float climbRate = rig.StaticData().ClimbRate;
            const testing::Drone drone = rig.Spawn({.position = {0.0f, 50.0f, 0.0f}});
            rig.Sticks(c.throttle, 0.0f, 0.0f, 0.0f);
            rig.Steps(2 * kStepsPerSecond);
            EXPECT_NEAR(drone.body->GetVelocity().y, climbRate * c.climbShare, 0.05f * climbRate)
                << "the climb rate follows the stick";
            // Comparing a float exactly is fine here, because the value comes straight from the
            // table and is never computed.
            if (c.climbShare == 0.0f) {
                EXPECT_NEAR(drone.body->GetPosition().y, 50.0f, 0.02f)
                    << "a stick resting just off its centre holds the height";
            }
            rig.Sticks(0.0f, 0.0f, 0.0f, 0.0f);
            // The climb gets two seconds to die away before the height is noted, so the check
            // after it measures holding and not braking.
            rig.Steps(2 * kStepsPerSecond);
            const float held = drone.body->GetPosition().y;
            rig.Steps(5 * kStepsPerSecond);
            EXPECT_NEAR(drone.body->GetPosition().y, held, 0.02f) << "centred, the height holds";
            // Two seconds at the commanded rate: half a stick should end one climb rate above 50,
            // a full stick down two below. The tolerance covers gaining speed at the start and
            // losing it after release.
            EXPECT_NEAR(held, 50.0f + 2.0f * climbRate * c.climbShare, 0.3f * climbRate)
                << "close to where the stick was let go";
        }
    }
}

TEST(MovementSelfLevel, AHoveringDroneDoesNotDriftInAMinute) {
    for (const MovementId mode : {MovementId::Angle, MovementId::Horizon}) {
        SCOPED_TRACE(engine::EnumToString(mode));
        FlightRig rig;
        rig.Choose(mode);
        const testing::Drone drone =
            rig.Spawn({.position = {3.0f, 20.0f, -4.0f},
                       .rotation = engine::QuatFromEuler({0.0f, 137.0f, 0.0f})});
        const glm::vec3 start = drone.body->GetPosition();
        float worst = 0.0f;
        for (int i = 0; i < 60 * kStepsPerSecond; ++i) {
            rig.Steps(1);
            // Keeps the largest distance over all 3000 steps, so a drone that wanders off and
            // returns still fails.
            worst = std::max(worst, glm::length(drone.body->GetPosition() - start));
        }
        EXPECT_LT(worst, 0.01f) << "sixty seconds on released sticks stay within a centimetre";
        EXPECT_LT(Tilt(*drone.body), 0.01f);
        EXPECT_NEAR(engine::EulerFromQuat(drone.body->GetRotation()).y, 137.0f, 0.01f)
            << "nor does the heading turn";
    }
}

TEST(MovementSelfLevel, OnlyHorizonFlipsAtAFullStickAndItLevelsAfterwards) {
    struct Case {
        MovementId mode;
        float pitch, roll;
        bool flips;
    };
    const Case cases[] = {
        {MovementId::Angle, 1.0f, 0.0f, false},   {MovementId::Angle, 0.0f, -1.0f, false},
        {MovementId::Horizon, 1.0f, 0.0f, true},  {MovementId::Horizon, 0.0f, -1.0f, true},
        {MovementId::Horizon, 0.4f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << engine::EnumToString(c.mode) << " pitch " << c.pitch << " roll " << c.roll);
        FlightRig rig;
        rig.Choose(c.mode);
        const testing::Drone drone = rig.Spawn({.position = {0.0f, 50.0f, 0.0f}});
        rig.Sticks(0.0f, 0.0f, c.pitch, c.roll);
        bool inverted = false;
        bool uprightAgain = false;
        float mostTilt = 0.0f;
        for (int i = 0; i < kStepsPerSecond; ++i) {
            rig.Steps(1);
            mostTilt = std::max(mostTilt, Tilt(*drone.body));
            inverted = inverted || Up(*drone.body).y < -0.95f;
            // Upright counts only once the drone has been inverted, so the level start does not
            // pass for a finished flip. The 0.95 limits accept up to about 18 degrees from
            // vertical.
            uprightAgain = uprightAgain || (inverted && Up(*drone.body).y > 0.95f);
        }
        EXPECT_EQ(inverted && uprightAgain, c.flips) << "a whole turn over within a second";
        if (!c.flips) {
            // The bound is a fixed number, not taken from MaxAngle, so raising the lean limit in
            // the mode's data means changing it here too.
            EXPECT_LT(mostTilt, 46.0f) << "the lean keeps to the limit";
        }
        // A flipping drone can be at any point of its turn when the stick is released, so
        // levelling may start from any attitude.
        rig.Sticks(0.0f, 0.0f, 0.0f, 0.0f);
        rig.Steps(kStepsPerSecond);
        EXPECT_LT(Tilt(*drone.body), 1.0f) << "let go, it is level again within a second";
        EXPECT_GT(drone.body->GetPosition().y, 47.0f) << "and a flip costs little height";
    }
}

TEST(MovementSelfLevel, TheYawStickTurnsTheHeadingAtTheModesRate) {
    FlightRig rig;
    rig.Choose(MovementId::Angle);
    const float rate = rig.StaticData().YawSpeed * rig.Setup().YawSensitivity();
    const testing::Drone drone = rig.Spawn({.position = {0.0f, 50.0f, 0.0f}});
    rig.Sticks(0.0f, 0.5f, 0.0f, 0.0f);
    rig.Steps(kStepsPerSecond / 2);
    const float heading = engine::EulerFromQuat(drone.body->GetRotation()).y;
    // Stick times rate times seconds, a quarter of the rate: 120 degrees per second would give 30
    // degrees.
    EXPECT_NEAR(heading, 0.5f * rate * 0.5f, 1.0f) << "half a stick for half a second";
    EXPECT_LT(Tilt(*drone.body), 0.1f) << "turning in place keeps it level";
}

TEST(MovementSelfLevel, PitchInversionLeansTheOtherWay) {
    for (const SetupBool inversion : {SetupBool::Off, SetupBool::On}) {
        FlightRig rig;
        rig.Choose(MovementId::Angle, inversion);
        const testing::Drone drone = rig.Spawn({.position = {0.0f, 50.0f, 0.0f}});
        rig.Sticks(0.0f, 0.0f, 0.6f, 0.0f);
        rig.Steps(kStepsPerSecond);
        // The height of the nose's direction is the sine of its pitch, so its sign tells up from
        // down, and 0.3 is about 17 degrees.
        const float forward = (drone.body->GetRotation() * glm::vec3(0.0f, 0.0f, 1.0f)).y;
        if (inversion == SetupBool::On) {
            EXPECT_GT(forward, 0.3f) << "inverted, the stick pulls the nose up";
        } else {
            EXPECT_LT(forward, -0.3f) << "the stick pushes the nose down";
        }
    }
}

}  // namespace
}  // namespace game
