// Wheels, tracks, turrets and men that move on the real enemy templates: the wheels roll by the
// vehicle's real ground speed over their own radius, a standing vehicle's wheels stand still,
// every level of detail turns alike, turrets search or follow the strike drone, and a squad on
// foot walks while it moves and stands still when it halts.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/LodGroup.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/SquadWalk.h"
#include "game/enemies/TurretTraverse.h"
#include "game/enemies/WheelSpin.h"
#include "tests/game/enemies/EnemyRig.h"

namespace game::testing {
namespace {

// The route must be in place before Setup and the spawn. The result is whichever EnemyBase the
// world finds, so a rig should hold one enemy only.
EnemyBase& Spawn(EnemyRig& rig, EnemyId kind, const std::vector<glm::vec3>& route, float speed) {
    EnemyRig::Route(kind, {0, 0, 0}, route, false, speed);
    rig.Setup();
    rig.Enemies().SpawnEnemies();
    return *engine::World::Current().FindObjectOfType<EnemyBase>();
}

// The signed turn about the wheel's axle (local x) from `from` to `to`, in radians.
float TurnAboutAxle(const glm::quat& from, const glm::quat& to) {
    // Multiplying by the inverse on the left expresses the turn in the wheel's own frame, where
    // the axle is x whatever way the vehicle faces. The two poses must lie less than half a turn
    // apart, or the sign comes out reversed; at 8 m/s a wheel turns only about 0.29 rad in a
    // frame.
    glm::quat turn = glm::inverse(from) * to;
    if (turn.w < 0.0f) {
        turn = -turn;  // the same turn, the short way, which glm::angle reads right
    }
    const float angle = glm::angle(turn);
    // A turn this small has no dependable axis, so its sign would be noise.
    if (angle < 1e-6f) {
        return 0.0f;
    }
    const float signed_ = glm::axis(turn).x >= 0.0f ? angle : -angle;
    return std::remainder(signed_, glm::two_pi<float>());
}

// Copies the rotations, so later frames do not alter them. Position i belongs to wheel i of the
// same WheelSpin.
std::vector<glm::quat> Poses(const WheelSpin& spin) {
    std::vector<glm::quat> poses;
    for (std::size_t i = 0; i < spin.WheelCount(); ++i) {
        poses.push_back(spin.WheelTransform(i)->GetLocalRotation());
    }
    return poses;
}

TEST(WheelSpin, WheelsRollAtTheGroundSpeedOverTheirRadius) {
    struct Case {
        float speed;  // m/s along the truck's front; negative reverses
    };
    const Case cases[] = {{0.0f}, {0.5f}, {3.5f}, {8.0f}, {-2.0f}};
    for (const Case& c : cases) {
        EnemyRig rig;
        EnemyBase& truck = Spawn(rig, EnemyId::Truck, {}, 0.0f);
        truck.GetComponent<engine::NavMeshAgent>()->SetEnabled(false);  // driven by hand here
        auto* spin = truck.GetComponent<WheelSpin>();
        ASSERT_NE(spin, nullptr) << "every wheeled template rolls its wheels";
        // The wheels are counted only after a frame has run, which gives the component its chance
        // to find them.
        rig.Frames(1);
        ASSERT_EQ(spin->WheelCount(), 6u) << "three axles of the truck's model";
        engine::Transform& body = truck.GetTransform();
        const glm::vec3 front = body.GetRotation() * glm::vec3(0, 0, 1);
        // Moves the body by speed times frame time, so 8 m/s is 0.16 m a frame. Ten frames let the
        // measured ground speed settle before one further frame is timed.
        for (int frame = 0; frame < 10; ++frame) {
            body.SetPosition(body.GetPosition() + front * c.speed * EnemyRig::kFrame);
            rig.Frames(1);
        }
        EXPECT_NEAR(spin->GroundSpeed(), c.speed, 1e-3f);
        // Taken just before a single extra step, so that the difference in pose divided by one
        // frame time is the wheel's rate.
        const std::vector<glm::quat> before = Poses(*spin);
        body.SetPosition(body.GetPosition() + front * c.speed * EnemyRig::kFrame);
        rig.Frames(1);
        for (std::size_t i = 0; i < spin->WheelCount(); ++i) {
            EXPECT_NEAR(spin->WheelRadius(i), 0.55f, 0.01f) << "the model's tyre, wheel " << i;
            const float rate =
                TurnAboutAxle(before[i], spin->WheelTransform(i)->GetLocalRotation()) /
                EnemyRig::kFrame;
            EXPECT_NEAR(rate, WheelSpin::SpinRate(c.speed, spin->WheelRadius(i)), 0.02f)
                << "speed " << c.speed << ", wheel " << i;
            // Checks against the plain formula as well, so an error shared by SpinRate and the
            // component still shows. The tolerance covers the allowed radius error at the highest
            // speed: 8 / 0.55 is 14.5 and 8 / 0.54 is 14.8 rad/s.
            EXPECT_NEAR(rate, c.speed / 0.55f, 0.3f) << "radians per second";
        }
    }
}

TEST(WheelSpin, AStandingOrPlacedVehicleTurnsNoWheel) {
    EnemyRig rig;
    EnemyBase& truck = Spawn(rig, EnemyId::Truck, {}, 0.0f);
    auto* spin = truck.GetComponent<WheelSpin>();
    rig.Frames(1);
    const std::vector<glm::quat> rest = Poses(*spin);
    rig.Seconds(2.0f);
    // Exact comparison is meant here and for the poses: a standing vehicle may not creep by even a
    // rounding error.
    EXPECT_EQ(spin->GroundSpeed(), 0.0f);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        EXPECT_EQ(spin->WheelTransform(i)->GetLocalRotation(), rest[i]) << "wheel " << i;
    }
    // Switched off so that the agent has no say in where the body is when it is placed by hand.
    truck.GetComponent<engine::NavMeshAgent>()->SetEnabled(false);
    // Taken as driving, 30 m in one 0.02 s frame would be 1500 m/s. The component has to treat
    // such a step as a placement, with zero speed and no roll.
    truck.GetTransform().SetPosition({0.0f, 0.0f, 30.0f});  // a jump, not a drive
    rig.Frames(1);
    EXPECT_EQ(spin->GroundSpeed(), 0.0f);
    EXPECT_EQ(spin->WheelTransform(0)->GetLocalRotation(), rest[0]) << "a placement rolls nothing";
}

TEST(WheelSpin, ADrivingTankTurnsEveryTrackWheelByItsOwnRadius) {
    EnemyRig rig;
    EnemyBase& tank = Spawn(rig, EnemyId::MediumTank, {{0, 0, 0}, {0, 0, 60}}, 3.0f);
    auto* spin = tank.GetComponent<WheelSpin>();
    ASSERT_NE(spin, nullptr);
    rig.Frames(1);
    ASSERT_EQ(spin->WheelCount(), 14u) << "five road wheels, a sprocket and an idler a side";
    const std::vector<glm::quat> rest = Poses(*spin);
    // Poses and distance are read at the same moment, so the turn since `rest` corresponds to the
    // distance since `start`.
    const double start = spin->Distance();  // it may have rolled off already
    // Six seconds at 3 m/s come to at most 18 m, so the tank is still short of the route's end at
    // 60 m, and the 10 m asked for below leaves time for speeding up.
    rig.Seconds(6.0f);
    const glm::vec3 velocity = tank.GetComponent<engine::NavMeshAgent>()->GetVelocity();
    EXPECT_NEAR(spin->GroundSpeed(), glm::length(velocity), 0.2f) << "its real ground speed";
    const double rolled = spin->Distance() - start;
    EXPECT_GT(rolled, 10.0) << "it drove forward";
    float smallest = 1e9f;
    float largest = 0.0f;
    for (std::size_t i = 0; i < spin->WheelCount(); ++i) {
        const float radius = spin->WheelRadius(i);
        smallest = std::min(smallest, radius);
        largest = std::max(largest, radius);
        // Whole turns are removed in double precision before narrowing, since a pose cannot show
        // them. For example, 17 m on a 0.5 m wheel is 34 rad; taking off five turns leaves about
        // 2.58 rad.
        const auto expected =
            static_cast<float>(std::remainder(rolled / radius, glm::two_pi<double>()));
        const float turned = TurnAboutAxle(rest[i], spin->WheelTransform(i)->GetLocalRotation());
        // The difference is wrapped again because two nearly equal poses can fall on either side
        // of half a turn: 3.1414 and -3.1414 differ by 6.2828, which wraps to about -0.0004.
        EXPECT_NEAR(std::remainder(turned - expected, glm::two_pi<float>()), 0.0f, 1e-3f)
            << spin->WheelTransform(i)->GetGameObject().GetName();
    }
    // Makes the loop above meaningful: with equal radii it could not tell whether each wheel uses
    // its own.
    EXPECT_LT(smallest, largest * 0.9f) << "sprocket and idler are smaller than road wheels";
}

TEST(WheelSpin, ALevelOfDetailShownLaterRollsInStepWithTheFirst) {
    EnemyRig rig;
    EnemyBase& truck = Spawn(rig, EnemyId::Truck, {{0, 0, 0}, {0, 0, 60}}, 5.0f);
    auto* spin = truck.GetComponent<WheelSpin>();
    // The wheels must have turned well away from rest before level 1 appears; otherwise wheels
    // starting from zero would seem to be in step.
    rig.Seconds(2.0f);
    ASSERT_EQ(spin->WheelCount(), 6u) << "only level 0 is built at first";
    truck.GetComponentInChildren<engine::LodGroup>(true)->SetLevel(1);
    rig.Seconds(1.0f);
    ASSERT_EQ(spin->WheelCount(), 12u) << "level 1's wheels are found once it shows";
    // Wheels found later are appended in the same order, so wheel i of level 0 pairs with i + 6.
    // The name check holds this order to account.
    for (std::size_t i = 0; i < 6; ++i) {
        const engine::Transform* near = spin->WheelTransform(i);
        const engine::Transform* far = spin->WheelTransform(i + 6);
        ASSERT_EQ(near->GetGameObject().GetName(), far->GetGameObject().GetName());
        // A quaternion and its negative are the same rotation, hence the absolute value. The dot
        // product is the cosine of half the angle between the poses, so a tolerance of 0.001
        // allows about 0.09 rad.
        EXPECT_NEAR(std::abs(glm::dot(near->GetLocalRotation(), far->GetLocalRotation())), 1.0f,
                    1e-3f)
            << near->GetGameObject().GetName() << " shows the same turn on both levels";
    }
}

TEST(TurretTraverse, FollowsTheStrikeDroneAtItsTraverseRateAndLiftsTheGunToItsLimit) {
    EnemyRig rig;
    EnemyBase& tank = Spawn(rig, EnemyId::MediumTank, {}, 0.0f);
    auto* turret = tank.GetComponent<TurretTraverse>();
    ASSERT_NE(turret, nullptr);
    PositionDrone drone;
    // The turret ring is taken to be 1.45 m up, which leaves 60 m of height over 60 m of distance.
    // A drone at 45 degrees is beyond what the gun can reach, so the elevation must stop at its
    // limit.
    drone.MoveTo({60.0f, 61.45f, 0.0f});  // to the right, 45 degrees up from the turret ring
    rig.Drones().Launch(drone);
    rig.Frames(1);
    EXPECT_EQ(turret->TurretCount(), 1u);
    EXPECT_EQ(turret->BarrelCount(), 1u);
    rig.Seconds(1.0f);
    // The frame run before this second adds up to 0.6 degrees, which the tolerance of 1 degree
    // takes in.
    EXPECT_NEAR(turret->Yaw(), 30.0f, 1.0f) << "30 degrees a second";
    // Four seconds at 30 degrees a second allow 120 degrees, more than the 90 needed, so the
    // turret has arrived and must hold without overshooting.
    rig.Seconds(3.0f);
    EXPECT_NEAR(turret->Yaw(), 90.0f, 0.1f) << "on the drone's bearing";
    EXPECT_NEAR(turret->Elevation(), 20.0f, 0.1f) << "the gun lifts no higher than its limit";
    const engine::GameObject* ring = tank.GetGameObject().Find("Body/LOD0/MediumTank/Turret");
    ASSERT_NE(ring, nullptr);
    // Reads the aim from the model itself, not from the component's own figure. Front is local z,
    // so a yaw of 90 degrees turns it to world x.
    const glm::vec3 aim = ring->GetTransform().GetRotation() * glm::vec3(0, 0, 1);
    EXPECT_GT(aim.x, 0.999f) << "the turret's front points at the drone";

    drone.MoveTo({0.0f, 10.0f, -400.0f});  // out of range behind: back to searching
    // Coming back from 90 degrees to the search sector is 55 degrees, under two seconds of
    // traverse; the rest of the time shows that the turret stays inside it. The extra 0.01 absorbs
    // rounding.
    rig.Seconds(8.0f);
    EXPECT_LE(std::abs(turret->Yaw()), 35.01f);
}

TEST(TurretTraverse, SweepsSideToSideWithoutADroneAndFreezesWhenBroken) {
    EnemyRig rig;
    EnemyBase& tank = Spawn(rig, EnemyId::HeavyTank, {}, 0.0f);
    auto* turret = tank.GetComponent<TurretTraverse>();
    float lowest = 0.0f;
    float highest = 0.0f;
    // Samples every 0.1 s over the full sweep, so both ends are seen closely enough for the
    // half-degree tolerance. The elevation must stay exactly level while no drone is up.
    for (int i = 0; i < 140; ++i) {  // one 14 s sweep
        rig.Seconds(0.1f);
        lowest = std::min(lowest, turret->Yaw());
        highest = std::max(highest, turret->Yaw());
        EXPECT_EQ(turret->Elevation(), 0.0f);
    }
    EXPECT_NEAR(highest, 35.0f, 0.5f) << "as far right as it searches";
    EXPECT_NEAR(lowest, -35.0f, 0.5f) << "and as far left";

    tank.Explode(AmmunitionId::PG7VS);
    // Read after the hit, so any turn made up to the break does not count against the wreck.
    const float frozen = turret->Yaw();
    rig.Seconds(2.0f);
    EXPECT_EQ(turret->Yaw(), frozen) << "a wreck's turret does not turn";
}

TEST(SquadWalk, MenBobOutOfStepWhileTheSquadWalksAndStandStillWhenItHalts) {
    EnemyRig rig;
    EnemyBase& squad = Spawn(rig, EnemyId::Infantry, {{0, 0, 0}, {0, 0, 40}}, 1.5f);
    auto* walk = squad.GetComponent<SquadWalk>();
    ASSERT_NE(walk, nullptr);
    rig.Frames(1);
    ASSERT_EQ(walk->SoldierCount(), 3u);
    std::vector<float> highest(3, 0.0f);
    // Stays true only if the first two men match in every frame; a single frame with a visible
    // difference is enough to clear it.
    bool inStep = true;
    for (int frame = 0; frame < 150; ++frame) {  // 3 s on the way
        rig.Frames(1);
        for (std::size_t i = 0; i < 3; ++i) {
            highest[i] = std::max(highest[i], walk->Lift(i));
            EXPECT_GE(walk->Lift(i), 0.0f) << "feet never below the ground";
        }
        inStep = inStep && std::abs(walk->Lift(0) - walk->Lift(1)) < 1e-4f;
    }
    // Two steps a second for three seconds would be about six; asking for more than four leaves
    // room for the squad to get going.
    EXPECT_GT(walk->Steps(), 4.0) << "about two steps a second at 1.5 m/s";
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(highest[i], 0.04f, 0.005f) << "man " << i << " lifts mid-step";
    }
    EXPECT_FALSE(inStep) << "the men do not march in step";

    // Halts the squad by its speed alone and leaves the agent enabled, so the men must react to
    // the lack of movement.
    squad.GetComponent<engine::NavMeshAgent>()->SetSpeed(0.0f);
    // Gives the squad time to slow down and finish the step under way before the count is taken,
    // after which it may not change at all.
    rig.Seconds(2.0f);
    const double halted = walk->Steps();
    rig.Seconds(1.0f);
    EXPECT_EQ(walk->Steps(), halted);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(walk->Lift(i), 0.0f) << "man " << i << " stands on the ground";
    }
}

}  // namespace
}  // namespace game::testing
