// The fragmentation warhead chosen in the drone set-up from the scout HUD, then two drones rammed
// into the same truck: the truck keeps driving, and the mission counts it once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/core/IDroneSetupService.h"
#include "game/core/IDroneSpawnerService.h"
#include "tests/e2e/support/MissionScenario.h"

namespace game::e2e {
namespace {

// Root of the window's paths. It is turned into a std::string where a button's path is appended,
// as a string_view cannot be joined with +.
constexpr std::string_view kSetupWindow = "UICanvas/DroneSetupWindow";

// One report of a drone's end: where it was, and which enemy it named, if any.
struct End {
    glm::vec3 position{0.0f};
    EnemyId enemyId = EnemyId::None;
};

TEST_F(MissionScenario, TwoFragmentationHitsOnOneTruckCountItOnce) {
    ASSERT_GE(_enemies.Count("Truck"), 2) << "a second hit must have a truck left to miscount";
    ASSERT_TRUE(_game.ClickAndStep(_pilot.Hud("FullInterface/Interface/Buttons/SetUp")));
    ASSERT_TRUE(_game.Shown(kSetupWindow));
    ASSERT_TRUE(_game.ClickAndStep(std::string(kSetupWindow) + "/Panel/Rows/Ammunition/Next"));
    ASSERT_TRUE(_game.ClickAndStep(std::string(kSetupWindow) + "/Panel/Apply"));
    _game.Frames(2);
    // Asks the service rather than the window, to prove that Apply carried the choice into the
    // game before any drone is spent.
    ASSERT_EQ(_game.Get<IDroneSetupService>()->GetAmmunitionId(), AmmunitionId::OG7);
    ASSERT_TRUE(WaitForLaunch());

    std::vector<End> ends;
    // The handler writes into ends by reference. Keep this variable declared after the vector,
    // since locals are destroyed in reverse order.
    auto recorded = _game.Get<IDroneSpawnerService>()->OnStrikeDroneDestroyed().Subscribe(
        [&ends](glm::vec3 position, EnemyId enemyId) {
            ends.push_back({position, enemyId});
        });
    EnemyBase* truck = NextTarget("Truck");
    ASSERT_NE(truck, nullptr);
    const int startDrones = _scout->DronesCount();

    // Both passes ram the same truck. After hit 1 the report names "Truck", the marker shows and
    // one drone is gone; after hit 2 the report says "None", the marker is hidden and two are
    // gone, while the objective line still counts 1.
    for (int hit = 1; hit <= 2; ++hit) {
        SCOPED_TRACE("hit " + std::to_string(hit));
        const Flight flight = FlyAt(*truck);
        ASSERT_TRUE(flight.ended) << "the drone still flies";
        // Exactly one report per drone; this also guarantees that back() below has an element to
        // return.
        ASSERT_EQ(ends.size(), static_cast<std::size_t>(hit));
        EXPECT_LT(glm::distance(ends.back().position, truck->GetTransform().GetPosition()), 5.0f)
            << "the charge went off on the truck";
        EXPECT_FALSE(truck->IsDestroyed()) << "fragments do not break a truck";
        EXPECT_EQ(engine::EnumToString(ends.back().enemyId), hit == 1 ? "Truck" : "None")
            << "only the first contact with a truck reports it";
        EXPECT_EQ(ObjectiveLine("Truck"), CountLine("Truck", 1));
        EXPECT_EQ(_game.Shown(_pilot.Hud(kTargetHit)), hit == 1)
            << "the target-hit marker comes with the counted hit only";
        EXPECT_EQ(_scout->DronesCount(), startDrones - hit);
        // The next pass can launch only when the HUD offers it again.
        ASSERT_TRUE(WaitForLaunch());
        EXPECT_TRUE(ScoutViewAtRest());
    }
    EXPECT_EQ(BrokenEnemies(), 0);
    EXPECT_EQ(_scout->GetMissionStatus(), MissionStatus::Active);
}

}  // namespace
}  // namespace game::e2e
