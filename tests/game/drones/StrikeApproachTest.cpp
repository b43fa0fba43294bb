// Strike drones flown into real vehicles the way a pilot comes in: head-on, with the target
// off the nose, diving and banked. The charge on its nose mount must meet the vehicle before
// the blades do, on both drone templates, in both flight modes, with the real physics. A drone
// that brushes something sideways or rolls onto the ground still loses its propellers.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/IScoutDrone.h"
#include "game/core/InputJoystickType.h"
#include "game/core/SetupBool.h"
#include "game/enemies/EnemyBase.h"
#include "tests/game/drones/StrikeDroneRig.h"

namespace game::testing {
namespace {

// The mission count, as far as enemies join it.
class JoiningScout final : public IScoutDrone {
public:
    engine::Event<int, std::string_view, bool, MissionStatus>& OnMissionUpdate() override {
        return _update;
    }
    void Construct() override {}
    engine::Camera* GetCamera() const override { return nullptr; }
    void AddEnemyToMission(EnemyId enemyId) override { joined.push_back(enemyId); }
    void AddDrone() override {}
    std::vector<EnemyId> joined;

private:
    engine::Event<int, std::string_view, bool, MissionStatus> _update;
};

enum class Face { Side, Roof };

struct Approach {
    const char* name;
    float offNose;   // degrees between the nose and the face's normal, turned about the vertical
    float noseDown;  // degrees of dive: nose and flight path below the horizon
    float bank;      // degrees of roll
    Face face;
};

struct Target {
    const char* prefab;
    EnemyId kind;
    glm::vec3 side;  // a point on the left side (facing +x), in the vehicle's frame
    glm::vec3 roof;  // a point on the roof
};

const Approach kApproaches[] = {
    {"HeadOn", 0.0f, 0.0f, 0.0f, Face::Side},
    {"FortyFiveOffTheNoseLeft", 45.0f, 0.0f, 0.0f, Face::Side},
    {"FortyFiveOffTheNoseRight", -45.0f, 0.0f, 0.0f, Face::Side},
    {"DivingThirtyIntoTheSide", 0.0f, 30.0f, 0.0f, Face::Side},
    {"DivingSixtyOntoTheRoof", 0.0f, 60.0f, 0.0f, Face::Roof},
    {"DivingSixtyOffTheNose", 30.0f, 60.0f, 0.0f, Face::Roof},
    {"BankedSixtyLeft", 0.0f, 0.0f, 60.0f, Face::Side},
    {"BankedSixtyRight", 0.0f, 0.0f, -60.0f, Face::Side},
    {"BankedFortyFiveAndOffTheNose", 30.0f, 10.0f, 45.0f, Face::Side},
};

const Target kTargets[] = {
    {"Prefabs/Enemies/Truck", EnemyId::Truck, {1.25f, 2.0f, -1.0f}, {0.0f, 2.9f, -1.0f}},
    {"Prefabs/Enemies/MediumTank", EnemyId::MediumTank, {0.95f, 1.87f, 0.0f}, {0.0f, 1.4f, -2.3f}},
};

constexpr float kApproachSpeed = 14.0f;  // m/s, near the top speed of the casual mode
constexpr float kRunIn = 3.0f;           // metres flown before the face

struct Outcome {
    bool ended = false;
    EnemyId reported = EnemyId::None;
    // The blades touched in an earlier physics step than the end: the drone flew on without
    // them. A touch in the very step the charge goes off changes nothing.
    bool propellersFirst = false;
    float noseDownAtEnd = 0.0f;  // the attitude the drone really had when it struck
    float bankAtEnd = 0.0f;
};

float Signed(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

// Puts the drone `kRunIn` before `aim` on a path through it, with the approach's attitude and
// speed, holds the throttle the flight mode needs, and flies until the drone ends.
Outcome Fly(StrikeDroneRig& rig, StrikeDrone& drone, const Approach& a, glm::vec3 aim,
            MovementId movement) {
    Outcome outcome;
    // The face's normal points to +x (side) or up (roof); the drone comes from +x, its heading
    // turned `offNose` from straight at the vehicle, its nose along its path.
    const glm::quat attitude = engine::QuatFromEuler({a.noseDown, -90.0f + a.offNose, a.bank});
    const glm::vec3 along = attitude * glm::vec3(0.0f, 0.0f, 1.0f);
    auto* body = drone.GetComponent<engine::Rigidbody>();
    EXPECT_NE(body, nullptr);
    if (body == nullptr) {
        return outcome;
    }
    body->SetPosition(aim - along * kRunIn);
    body->SetRotation(attitude);
    drone.GetTransform().SetPosition(aim - along * kRunIn);
    drone.GetTransform().SetRotation(attitude);
    body->SetVelocity(along * kApproachSpeed);

    double propellersLost = -1.0;
    auto propellers = drone.OnPropellersUpdate().Subscribe([&](DroneErrorType, int) {
        if (propellersLost < 0.0) {
            propellersLost = engine::Time::GameTime();
        }
    });
    IInputWrapperService& input = rig.Input();
    input.SetJoystickInput(InputJoystickType::Throttle,
                           movement == MovementId::Casual ? 1.0f : 0.0f);
    for (int step = 0; step < 100 && rig.Spawner().ends.empty(); ++step) {
        const glm::vec3 euler = engine::EulerFromQuat(drone.GetTransform().GetRotation());
        outcome.noseDownAtEnd = Signed(euler.x);
        outcome.bankAtEnd = Signed(euler.z);
        rig.Steps(1);
    }
    input.SetJoystickInput(InputJoystickType::Throttle, 0.0f);
    outcome.ended = !rig.Spawner().ends.empty();
    if (outcome.ended) {
        outcome.reported = rig.Spawner().ends.front().enemyId;
        outcome.propellersFirst =
            propellersLost >= 0.0 && propellersLost < rig.Spawner().ends.front().time;
    }
    return outcome;
}

struct DroneKind {
    DroneId id;
    const char* name;
};

TEST(StrikeApproach, EveryPilotsApproachMeetsTheChargeFirstAndCountsTheHit) {
    const DroneKind drones[] = {{DroneId::Kamikaze, "Kamikaze"}, {DroneId::Striker, "Striker"}};
    for (const AmmunitionId ammunition : {AmmunitionId::PG7VS, AmmunitionId::OG7})
        for (const DroneKind& kind : drones) {
            for (const MovementId movement : {MovementId::Casual, MovementId::Acro}) {
                for (const Target& target : kTargets) {
                    for (const Approach& a : kApproaches) {
                        SCOPED_TRACE(std::string(engine::EnumToString(ammunition)) + " on " +
                                     std::string(kind.name) + " " +
                                     std::string(engine::EnumToString(movement)) + " into " +
                                     target.prefab + ": " + a.name);
                        StrikeDroneRig rig;
                        JoiningScout scout;
                        rig.Spawner().scoutDrone = &scout;
                        rig.Setup().SetDroneSettings(kind.id, ammunition, 0.0f, 60.0f,
                                                     SetupBool::Off);
                        rig.Setup().SetMovementSettings(movement, SetupBool::On, 1.5f, 1.5f, 1.5f);
                        rig.Ground(0.0f);
                        const auto* prefab =
                            norix::ResourcesExtensions::LoadResources<engine::GameObject>(
                                target.prefab);
                        ASSERT_NE(prefab, nullptr);
                        engine::GameObject& vehicle = rig.Factory().Instantiate(
                            *prefab, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
                        auto* enemy = vehicle.GetComponent<EnemyBase>();
                        ASSERT_NE(enemy, nullptr);
                        enemy->Construct(target.kind, false, 0.0f, {});
                        ASSERT_EQ(scout.joined.size(), 1u) << "the vehicle joins the mission";

                        StrikeDrone* drone = rig.Launch({0.0f, 40.0f, 40.0f});
                        ASSERT_NE(drone, nullptr);
                        const Outcome o =
                            Fly(rig, *drone, a, a.face == Face::Side ? target.side : target.roof,
                                movement);
                        ASSERT_TRUE(o.ended) << "the drone reached the vehicle";
                        EXPECT_FALSE(o.propellersFirst)
                            << "the blades touched first, at " << o.noseDownAtEnd
                            << " deg nose down, " << o.bankAtEnd << " deg bank";
                        EXPECT_EQ(o.reported, target.kind)
                            << "the charge reports the vehicle's kind to the mission count";
                        EXPECT_EQ(enemy->IsDestroyed(), ammunition == AmmunitionId::PG7VS)
                            << "only the anti-tank charge breaks a vehicle";
                    }
                }
            }
        }
}

struct Brush {
    const char* name;
    glm::vec3 start;
    glm::vec3 euler;     // attitude: nose down, heading, roll
    glm::vec3 velocity;  // world
    bool wall;           // a wall on the objects layer beside the drone, else only the ground
};

const Brush kBrushes[] = {
    // Drifting sideways into a wall, level.
    {"SidewaysIntoAWall", {0.0f, 60.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, true},
    // Backing into a wall.
    {"BackwardsIntoAWall", {0.0f, 60.0f, 0.0f}, {0.0f, -90.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, true},
    // Rolled nearly onto its side, sinking onto the ground.
    {"RolledOntoTheGround", {0.0f, 0.6f, 0.0f}, {0.0f, 0.0f, 80.0f}, {0.0f, -2.0f, 0.0f}, false},
};

TEST(StrikeApproach, BrushingSomethingWithTheBladesStillCostsThePropellers) {
    for (const DroneId id : {DroneId::Kamikaze, DroneId::Striker}) {
        for (const Brush& b : kBrushes) {
            SCOPED_TRACE(std::string(engine::EnumToString(id)) + ": " + b.name);
            StrikeDroneRig rig;
            rig.Setup().SetDroneSettings(id, AmmunitionId::PG7VS, 0.0f, 60.0f, SetupBool::Off);
            rig.Ground(0.0f);
            if (b.wall) {
                rig.Obstacle(b.start + glm::vec3(1.5f, 0.0f, 0.0f), {1.0f, 6.0f, 6.0f});
            }
            StrikeDrone* drone = rig.Launch(b.start);
            ASSERT_NE(drone, nullptr);
            auto* body = drone->GetComponent<engine::Rigidbody>();
            ASSERT_NE(body, nullptr);
            body->SetRotation(engine::QuatFromEuler(b.euler));
            drone->GetTransform().SetRotation(engine::QuatFromEuler(b.euler));
            body->SetVelocity(b.velocity);
            double propellersLost = -1.0;
            auto propellers = drone->OnPropellersUpdate().Subscribe([&](DroneErrorType, int) {
                if (propellersLost < 0.0) {
                    propellersLost = engine::Time::GameTime();
                }
            });

            rig.Seconds(4.0);

            ASSERT_GE(propellersLost, 0.0) << "the blades touched";
            ASSERT_EQ(rig.Spawner().ends.size(), 1u) << "the flight ended";
            EXPECT_GT(rig.Spawner().ends[0].time, propellersLost)
                << "the blades touched before anything set the charge off";
            EXPECT_EQ(rig.Spawner().ends[0].enemyId, EnemyId::None);
        }
    }
}

}  // namespace
}  // namespace game::testing
