// Two runs of the game on one data folder, as a player quits and starts again: the progress
// record saved at the end of the first run carries the play time into the second, and the
// rating request the first run made is not made again.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/platform/PrefsStore.h"
#include "game/core/MissionStatus.h"
#include "game/drones/ScoutDrone.h"
#include "game/drones/StrikeDroneSpawnPoint.h"
#include "game/enemies/EnemyBase.h"
#include "tests/e2e/support/AuthoredData.h"
#include "tests/e2e/support/MissionPilot.h"
#include "tests/e2e/support/PlayedGame.h"
#include "tests/support/TempDir.h"

namespace game::e2e {
namespace {

struct RunRecord {
    double seconds = 0.0;         // game time from the start to the end of the run
    double missionSeconds = 0.0;  // of which in the mission scene
    int ratingRequests = -1;
    bool hit = false;
    std::filesystem::path prefsFile;
};

// Boots, enters DevPolygon on Easy, rams the truck nearest to the launch point and waits until
// the next launch is offered; the run ends when the game goes.
void PlayOneHit(const engine::EngineOptions& options, RunRecord& record) {
    PlayedGame game(options);
    record.prefsFile = game.Prefs().File();
    const double startedAt = engine::Time::GameTime();
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.EnterMission("DevPolygon", "Easy"));
    const double enteredAt = engine::Time::GameTime();
    const auto points = game.Live<StrikeDroneSpawnPoint>();
    const auto scouts = game.Live<ScoutDrone>();
    ASSERT_EQ(points.size(), 1u);
    ASSERT_EQ(scouts.size(), 1u);
    const glm::vec3 launchPoint = points.front()->GetTransform().GetPosition();
    EnemyBase* truck = nullptr;
    for (EnemyBase* enemy : game.Live<EnemyBase>()) {
        const auto distance = [&](const EnemyBase* e) {
            return glm::distance(e->GetTransform().GetPosition(), launchPoint);
        };
        if (enemy->EnemyId() == EnemyId::Truck &&
            (truck == nullptr || distance(enemy) < distance(truck))) {
            truck = enemy;
        }
    }
    ASSERT_NE(truck, nullptr);
    MissionPilot pilot(game);
    const Flight flight =
        pilot.LaunchAndFly([truck] { return truck->GetTransform().GetPosition(); });
    ASSERT_TRUE(flight.ended);
    record.hit = truck->IsDestroyed();
    ASSERT_TRUE(pilot.WaitForLaunch(
        [&] { return scouts.front()->GetMissionStatus() != MissionStatus::Active; }));
    record.ratingRequests = pilot.RatingRequests();
    record.seconds = engine::Time::GameTime() - startedAt;
    record.missionSeconds = engine::Time::GameTime() - enteredAt;
}

long SavedPlayTime(const std::filesystem::path& prefsFile) {
    engine::PrefsStore store(prefsFile);
    const auto json = nlohmann::json::parse(store.GetString("ProgressData"), nullptr, false);
    return json.is_object() ? json.value("PlayTimeSec", -1L) : -1L;
}

TEST(MissionRestart, PlayTimeAndTheRatingOfferOutliveARestart) {
    const engine::testing::TempDir data;
    engine::EngineOptions options = PlayedGameOptions();
    options.dataDir = data.Path();

    RunRecord first;
    ASSERT_NO_FATAL_FAILURE(PlayOneHit(options, first));
    ASSERT_TRUE(first.hit);
    EXPECT_EQ(first.ratingRequests, 1) << "a first hit asks for a rating";
    // Each run is shorter than the auto-save interval, so what is saved was saved at its end:
    // every second of the mission at least (the count starts while the game boots), and never
    // more seconds than the run had.
    const double autoSave =
        ReadAssetJson("Resources/Norix/SaveLoadSettings.json").value("AutoSaveTimer", 0.0);
    ASSERT_LT(first.seconds, autoSave);
    const long afterFirst = SavedPlayTime(first.prefsFile);
    EXPECT_GE(afterFirst + 1.0, first.missionSeconds);
    EXPECT_LE(afterFirst, first.seconds + 1.0);

    RunRecord second;
    ASSERT_NO_FATAL_FAILURE(PlayOneHit(options, second));
    ASSERT_TRUE(second.hit);
    EXPECT_EQ(second.ratingRequests, 0) << "the rating was offered in the first run already";
    ASSERT_LT(second.seconds, autoSave);
    const long afterSecond = SavedPlayTime(second.prefsFile);
    EXPECT_GE(afterSecond - afterFirst + 1.0, second.missionSeconds)
        << "the second run counts on from the first";
    EXPECT_LE(afterSecond - afterFirst, second.seconds + 1.0);
}

}  // namespace
}  // namespace game::e2e
