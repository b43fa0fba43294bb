// How a strike drone ends: the propeller countdown, the charge's contact, an enemy hit, and one
// end only when several causes meet in one step.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/drones/AmmunitionController.h"
#include "game/drones/Explosive.h"
#include "game/drones/PropellerMovement.h"
#include "game/enemies/EnemyBase.h"
#include "tests/game/drones/StrikeDroneRig.h"

namespace game::testing {
namespace {

// Counts the explosions that exist in the current world at this moment, not those that ever
// happened. A caller has to ask before an explosion has removed itself.
int CountExplosions() {
    return static_cast<int>(engine::World::Current().FindObjectsOfType<Explosive>().size());
}

// Where the charge sits in the world once the drone is built.
glm::vec3 ChargePosition(StrikeDrone& drone) {
    auto* charge = drone.GetComponentInChildren<AmmunitionController>(true);
    EXPECT_NE(charge, nullptr) << "the set-up's warhead is mounted";
    // The expectation above records the failure but does not stop the function, and the ASSERT
    // macros cannot be used in one that returns a value. The origin is returned so that a missing
    // charge is not dereferenced.
    return charge != nullptr ? charge->GetTransform().GetPosition() : glm::vec3(0.0f);
}

TEST(StrikeDronePropellers, HitCountsDownThreeTwoOneThenExplodes) {
    StrikeDroneRig rig;
    rig.Ground(0.0f);
    // High enough for the drone to fall freely through the whole countdown: three seconds at 9.81
    // m/s² cover about 44 m, so the ground cannot end it first.
    StrikeDrone* drone = rig.Launch({0.0f, 100.0f, 0.0f});
    ASSERT_NE(drone, nullptr);
    struct Tick {
        int seconds;
        double time;
    };
    // Declared before the subscription whose callback fills it by reference, so it outlives that
    // callback.
    std::vector<Tick> ticks;
    auto sub = drone->OnPropellersUpdate().Subscribe([&](DroneErrorType kind, int seconds) {
        EXPECT_EQ(kind, DroneErrorType::PropellersDestroyed);
        ticks.push_back({seconds, engine::Time::GameTime()});
    });
    // Something in the blades, above the body and clear of the charge.
    rig.Obstacle({0.0f, 100.12f, 0.0f}, {0.1f, 0.05f, 0.1f});
    rig.Steps(2);
    ASSERT_EQ(ticks.size(), 1u) << "the blades touched the obstacle";
    EXPECT_FALSE(drone->HasMovement());
    EXPECT_TRUE(drone->GetComponentInChildren<PropellerMovement>()->IsDestroyed());

    // The countdown takes 3 s, and the extra half second would show a surplus tick or a second
    // end. The drone is destroyed during this wait, so the pointer must not be used afterwards;
    // the checks read the ticks, the spawner's record and the world instead.
    rig.Seconds(3.5);

    ASSERT_EQ(ticks.size(), 3u);
    const int expected[] = {3, 2, 1};
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(ticks[i].seconds, expected[i]);
        // Tick i is due i seconds after the first: 3 at once, 2 after one second, 1 after two. The
        // end follows at three seconds without a tick for zero.
        EXPECT_NEAR(ticks[i].time - ticks[0].time, static_cast<double>(i), 0.05);
    }
    ASSERT_EQ(rig.Spawner().ends.size(), 1u);
    EXPECT_NEAR(rig.Spawner().ends[0].time - ticks[0].time, 3.0, 0.05);
    EXPECT_EQ(rig.Spawner().ends[0].enemyId, EnemyId::None);
    EXPECT_TRUE(engine::World::Current().FindObjectsOfType<StrikeDrone>().empty());
}

TEST(StrikeDronePropellers, DisablingMovementNeedsExactlyOneReason) {
    StrikeDroneRig rig;
    rig.Ground(0.0f);
    StrikeDrone* drone = rig.Launch({0.0f, 50.0f, 0.0f});
    ASSERT_NE(drone, nullptr);
    // With no reason or with both, the call is ignored and the drone keeps flying. The second flag
    // alone, as used further down, marks the propellers as discharged.
    drone->MovementDisable(false, false);
    drone->MovementDisable(true, true);
    EXPECT_TRUE(drone->HasMovement()) << "neither call changes anything";
    drone->MovementDisable(false, true);
    EXPECT_FALSE(drone->HasMovement());
    EXPECT_TRUE(drone->GetComponentInChildren<PropellerMovement>()->IsDischarged());
}

struct ContactCase {
    const char* name;
    glm::vec3 position;
    int obstaclesOnCharge;
};

class StrikeDroneContact : public ::testing::TestWithParam<ContactCase> {};

TEST_P(StrikeDroneContact, SeveralCausesInOneStepEndTheDroneOnce) {
    const ContactCase& c = GetParam();
    StrikeDroneRig rig;
    // The ground is kept 50 m below the drone, out of reach in the three steps flown, so it cannot
    // add a cause of its own.
    rig.Ground(c.position.y - 50.0f);
    StrikeDrone* drone = rig.Launch(c.position);
    ASSERT_NE(drone, nullptr);
    const glm::vec3 charge = ChargePosition(*drone);
    for (int i = 0; i < c.obstaclesOnCharge; ++i) {
        // The boxes are shifted by only 0.04 from one another, so they overlap and both meet the
        // charge in the same step.
        rig.Obstacle(charge + glm::vec3(0.04f * static_cast<float>(i), 0.0f, 0.05f),
                     {0.1f, 0.1f, 0.1f});
    }

    rig.Steps(3);

    ASSERT_EQ(rig.Spawner().ends.size(), 1u);
    EXPECT_EQ(rig.Spawner().ends[0].enemyId, EnemyId::None);
    // Read before the two-second wait below, while the explosion still exists. Two contacts must
    // still leave a single one.
    EXPECT_EQ(CountExplosions(), c.obstaclesOnCharge > 0 ? 1 : 0);
    EXPECT_TRUE(engine::World::Current().FindObjectsOfType<StrikeDrone>().empty());
    rig.Seconds(2.0);
    EXPECT_EQ(CountExplosions(), 0) << "the explosion removes itself after its effect";
}

INSTANTIATE_TEST_SUITE_P(Causes, StrikeDroneContact,
                         ::testing::Values(ContactCase{"OneObstacle", {0, 20, 0}, 1},
                                           ContactCase{"TwoObstaclesOneStep", {0, 20, 0}, 2},
                                           ContactCase{"DistanceAndContact", {400, 20, 0}, 2}),
                         [](const ::testing::TestParamInfo<ContactCase>& info) {
                             // The name becomes part of the test's name, and GoogleTest accepts
                             // only letters, digits and underscores there and needs each to be
                             // unique.
                             return info.param.name;
                         });

// An enemy whose kind a test sets, and which counts the warheads it took.
class TargetEnemy final : public EnemyBase {
public:
    // Replaces the base reaction with a record, so a hit does not turn this enemy into a wreck.
    void Explode(AmmunitionId ammunitionId) override { hits.push_back(ammunitionId); }
    // Sets the wrecked state directly, without going through Explode, so hits stays empty and the
    // test can tell a wreck that was struck from one that was left alone.
    void Break() { _isDestroyed = true; }
    template <class V>
    void Reflect(V& v) {
        EnemyBase::Reflect(v);
    }
    std::vector<AmmunitionId> hits;
};

struct EnemyCase {
    const char* name;
    bool wreck;
    bool hitChildPart;
    // The id the spawner should receive: the enemy's own for a live one, None for a wreck.
    EnemyId reported;
};

class StrikeDroneEnemyHit : public ::testing::TestWithParam<EnemyCase> {};

TEST_P(StrikeDroneEnemyHit, ChargeReportsALiveEnemyFoundThroughItsParents) {
    const EnemyCase& c = GetParam();
    StrikeDroneRig rig;
    rig.Ground(-30.0f);
    StrikeDrone* drone = rig.Launch({0.0f, 20.0f, 0.0f});
    ASSERT_NE(drone, nullptr);
    const glm::vec3 charge = ChargePosition(*drone);

    engine::GameObject& vehicle =
        rig.Box("Enemy", charge + glm::vec3(0, 0, 0.3f), {0.2f, 0.2f, 0.2f});
    vehicle.SetTag("Enemy");
    auto& enemy = vehicle.AddComponent<TargetEnemy>();
    // Gives the enemy the kind that the charge is expected to report.
    enemy.Construct(EnemyId::Truck, false, 0.0f, {});
    if (c.wreck) {
        enemy.Break();
    }
    if (c.hitChildPart) {
        // Only a child part reaches the charge.
        vehicle.GetTransform().SetPosition(charge + glm::vec3(0, 0, 5.0f));
        engine::GameObject& part =
            rig.Box("Enemy", charge + glm::vec3(0, 0, 0.05f), {0.1f, 0.1f, 0.1f});
        // The part has no enemy component of its own, so the charge has to look up through the
        // parents to find one. It is attached with its world position kept; otherwise the
        // vehicle's place would be added to it and it would miss the charge.
        part.GetTransform().SetParent(&vehicle.GetTransform(), true);
    }

    rig.Steps(2);

    ASSERT_EQ(rig.Spawner().ends.size(), 1u);
    EXPECT_EQ(rig.Spawner().ends[0].enemyId, c.reported);
    // The wreck still ends the drone, but it is neither told about the warhead nor reported as a
    // hit.
    EXPECT_EQ(enemy.hits.size(), c.wreck ? 0u : 1u);
    if (!enemy.hits.empty()) {
        EXPECT_EQ(enemy.hits[0], rig.Setup().GetAmmunitionId());
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, StrikeDroneEnemyHit,
                         ::testing::Values(EnemyCase{"LiveVehicle", false, false, EnemyId::Truck},
                                           EnemyCase{"ChildPart", false, true, EnemyId::Truck},
                                           EnemyCase{"Wreck", true, false, EnemyId::None}),
                         [](const ::testing::TestParamInfo<EnemyCase>& info) {
                             return info.param.name;
                         });

TEST(AmmunitionPreview, IsInertAndDrawnOnTheUiLayer) {
    StrikeDroneRig rig;
    rig.Ground(0.0f);
    for (const AmmunitionId id : {AmmunitionId::PG7VS, AmmunitionId::OG7}) {
        SCOPED_TRACE(static_cast<int>(id));
        const auto* data = rig.Setup().GetStaticData(id);
        ASSERT_NE(data, nullptr);
        const auto* prefab =
            norix::ResourcesExtensions::LoadResources<engine::GameObject>(data->Prefab);
        ASSERT_NE(prefab, nullptr);
        engine::GameObject& charge =
            rig.Factory().Instantiate(*prefab, glm::vec3(0, 0.2f, 0), glm::quat(1, 0, 0, 0));
        // Passing true builds the charge as a preview: its collider is switched off and it moves
        // to the UI layer.
        charge.GetComponent<AmmunitionController>()->Construct(true);
        EXPECT_FALSE(charge.GetComponent<engine::Collider>()->IsEnabled());
        EXPECT_EQ(charge.GetLayer(), engine::LayerMask::NameToLayer("UI"));
        // The charge sits just above the ground, and these steps would give a live one the chance
        // to touch it and go off.
        rig.Steps(3);  // resting on the ground
        EXPECT_FALSE(charge.GetComponent<AmmunitionController>()->IsExplode());
        EXPECT_EQ(CountExplosions(), 0);
    }
}

}  // namespace
}  // namespace game::testing
