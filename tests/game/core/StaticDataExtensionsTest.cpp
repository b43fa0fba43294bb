// Static data by identifier through whatever container is current.

#include "game/core/StaticDataExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "game/services/DroneSetupService.h"
#include "game/services/GameDifficultyService.h"
#include "tests/game/support/GameServicesRun.h"
#include "tests/support/ConsoleCapture.h"

namespace game {
namespace {

// Follows one container through its life: before it exists, while it runs and after it is gone. In
// between, each kind of identifier is compared with the answer of the service that owns it.
TEST(StaticDataExtensions, AsksTheOwningServiceOfTheCurrentContainerOnEveryCall) {
    testing::GameTestEngine engine;
    EXPECT_EQ(StaticDataExtensions::GetStaticData(DroneId::Kamikaze), nullptr)
        << "no container yet";

    // Held in an optional so that the container can be destroyed in the middle of the test while
    // the engine lives on.
    std::optional<testing::GameServicesRun> run(std::in_place, engine);
    auto& setup = run->Add<IDroneSetupService>(std::make_unique<DroneSetupService>());
    auto& difficulty = run->Add<IGameDifficultyService>(std::make_unique<GameDifficultyService>());
    run->Setup();

    EXPECT_EQ(StaticDataExtensions::GetStaticData(DroneId::Kamikaze),
              setup.GetStaticData(DroneId::Kamikaze));
    // Needed beside the equality above, which two null pointers would also satisfy. The same pair
    // of checks is repeated for each kind of identifier.
    EXPECT_NE(StaticDataExtensions::GetStaticData(DroneId::Kamikaze), nullptr);
    EXPECT_EQ(StaticDataExtensions::GetStaticData(AmmunitionId::OG7),
              setup.GetStaticData(AmmunitionId::OG7));
    EXPECT_NE(StaticDataExtensions::GetStaticData(AmmunitionId::OG7), nullptr);
    EXPECT_EQ(StaticDataExtensions::GetStaticData(MovementId::Acro),
              setup.GetStaticData(MovementId::Acro));
    EXPECT_NE(StaticDataExtensions::GetStaticData(MovementId::Acro), nullptr);
    EXPECT_EQ(StaticDataExtensions::GetStaticData(GameDifficultyId::Hard),
              difficulty.GetStaticData(GameDifficultyId::Hard));
    EXPECT_NE(StaticDataExtensions::GetStaticData(GameDifficultyId::Hard), nullptr);

    // Takes the services down with the container, so the references setup and difficulty must not
    // be used from here on.
    run.reset();
    // Hard was found a moment ago, so a null now can only come from the lost container.
    EXPECT_EQ(StaticDataExtensions::GetStaticData(GameDifficultyId::Hard), nullptr)
        << "nothing kept from the container that is gone";
}

TEST(StaticDataExtensions, MissingEntryIsReportedOnceByTheOwningService) {
    testing::GameTestEngine engine;
    testing::GameServicesRun run(engine);
    run.Add<IDroneSetupService>(std::make_unique<DroneSetupService>());
    run.Setup();

    // Opened after Setup() so that lines of the start do not disturb the exact count below.
    engine::testing::ConsoleCapture console;
    EXPECT_EQ(StaticDataExtensions::GetStaticData(DroneId::None), nullptr);
    // Exactly one line means that the forwarding call adds no message of its own to the service's.
    // It also guards the index that follows.
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_EQ(console.Lines()[0].text, "Not found static data by 'None'");
}

TEST(StaticDataExtensions, ServiceNotRegisteredIsReportedByTheContainer) {
    testing::GameTestEngine engine;
    // No service is added to this run, so both lookups below fail at the container and not at a
    // missing entry.
    testing::GameServicesRun run(engine);
    run.Setup();

    engine::testing::ConsoleCapture console;
    EXPECT_EQ(StaticDataExtensions::GetStaticData(EnemyId::Truck), nullptr)
        << "the enemy spawner lives only in a mission scene";
    EXPECT_EQ(StaticDataExtensions::GetStaticData(MissionId::DevPolygon), nullptr);
    // One error for each of the two calls. The texts checked next tell which interface was asked
    // for.
    ASSERT_EQ(console.Count(engine::LogKind::Error), 2);
    EXPECT_TRUE(console.Contains("service 'IEnemySpawnerService' not registered"));
    EXPECT_TRUE(console.Contains("service 'IMissionService' not registered"));
}

}  // namespace
}  // namespace game
