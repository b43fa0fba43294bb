// A mission of DevPolygon on Easy played in a window, photographed along the way in English
// and in Russian: the scout view, the strike HUD close to a truck with the truck outlined, the
// truck's wreck seen from the scout drone, and the accomplished window.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "engine/render/Camera.h"
#include "game/core/MissionStatus.h"
#include "game/drones/ScoutDrone.h"
#include "game/drones/StrikeDroneSpawnPoint.h"
#include "game/enemies/VehicleDestroyed.h"
#include "tests/e2e/support/MissionPilot.h"
#include "tests/pictures/support/PictureGame.h"
#include "tests/pictures/support/StrikeFlight.h"
#include "tests/pictures/support/Targets.h"

namespace game::pictures {
namespace {

constexpr std::string_view kAccomplished = "UICanvas/MissionAccomplishedWindow";
const Rgb kOutline{255, 46, 26};  // the enemies' outline colour

struct MissionShots {
    Picture scout;
    Picture nearTruck;
    Picture wreck;
    Picture accomplished;
    PixelBox objective;    // the scout HUD's mission objective text
    PixelBox wreckAround;  // around the wrecked truck on the scout view
    PixelBox accomplishedPanel;
    PixelBox accomplishedTitle;
    bool truckBroken = false;
    bool allDone = false;
};

PixelBox Around(glm::vec3 screenPoint, int half) {
    const int x = static_cast<int>(screenPoint.x);
    const int y = kHeight - static_cast<int>(screenPoint.y);
    return {std::max(x - half, 0), std::max(y - half, 0), std::min(x + half, kWidth),
            std::min(y + half, kHeight)};
}

MissionShots Play(std::string_view language) {
    MissionShots shots;
    PictureGame pictures(language);
    e2e::PlayedGame& game = pictures.Game();
    e2e::MissionPilot pilot(game);
    const std::string suffix = fmt::format("-{}", language);
    if (!game.Boot() || !game.EnterMission("DevPolygon", "Easy")) {
        ADD_FAILURE() << "no mission";
        return shots;
    }
    game.Frames(3);
    shots.scout = pictures.Photograph("scout-view" + suffix);
    shots.objective = pictures.Box(pilot.Hud("FullInterface/MissionInfo/Text"));

    const auto points = game.Live<StrikeDroneSpawnPoint>();
    const auto scouts = game.Live<ScoutDrone>();
    if (points.empty() || scouts.size() != 1) {
        ADD_FAILURE() << "no launch point or scout drone";
        return shots;
    }
    const glm::vec3 launch = points.front()->GetTransform().GetPosition();
    EnemyBase* truck = NearestEnemy(game, "Truck", launch);
    if (truck == nullptr) {
        ADD_FAILURE() << "no truck";
        return shots;
    }
    const auto truckAt = [truck] { return truck->GetTransform().GetPosition(); };
    EXPECT_TRUE(LaunchAndFlyUntil(game, truckAt, [&](const IDrone& drone) {
        return glm::distance(drone.GetTransform().GetPosition(), truckAt()) < 30.0f;
    }));
    // The outline is looked at every half second; a second's flight shows it surely.
    EXPECT_TRUE(
        FlyUntil(game, truckAt, [frames = 0](const IDrone&) mutable { return ++frames > 8; }));
    shots.nearTruck = pictures.Photograph("strike-near-truck" + suffix);
    FlyUntil(game, truckAt, [](const IDrone&) { return false; });
    shots.truckBroken = truck->IsDestroyed();
    // The scout view turns to where the drone ended.
    game.Frames(45);
    shots.wreck = pictures.Photograph("wreck" + suffix);
    if (const engine::Camera* camera = scouts.front()->GetCamera()) {
        const glm::vec3 onScreen = camera->WorldToScreenPoint(truckAt());
        if (onScreen.z > 0.0f) {
            shots.wreckAround = Around(onScreen, 40);
        }
    }

    // The rest of the enemies, one drone each.
    ScoutDrone* scout = scouts.front();
    const auto ended = [scout] { return scout->GetMissionStatus() != MissionStatus::Active; };
    for (int flights = 0; flights < 12 && !ended(); ++flights) {
        EnemyBase* next = nullptr;
        float best = 1e9f;
        for (EnemyBase* enemy : game.Live<EnemyBase>()) {
            const float distance = glm::distance(enemy->GetTransform().GetPosition(), launch);
            if (!enemy->IsDestroyed() && distance < best) {
                best = distance;
                next = enemy;
            }
        }
        if (next == nullptr || !pilot.WaitForLaunch(ended)) {
            break;
        }
        if (ended()) {
            break;
        }
        pilot.LaunchAndFly([next] { return next->GetTransform().GetPosition(); });
    }
    shots.allDone = game.StepUntil([&] { return game.Shown(kAccomplished); }, 60);
    if (shots.allDone) {
        game.Frames(10);  // the window's appearance settles
        shots.accomplished = pictures.Photograph("accomplished" + suffix);
        shots.accomplishedPanel = pictures.Box(std::string(kAccomplished) + "/Panel");
        shots.accomplishedTitle = pictures.Box(std::string(kAccomplished) + "/Panel/Title");
    }
    return shots;
}

bool Outline(const Rgb& c) {
    return Near(c, kOutline, 40) && c.r > c.g + 120;
}
bool Light(const Rgb& c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}

TEST(MissionPictures, ScoutViewStrikeHudWreckAndAccomplishedWindowInBothLanguages) {
    const MissionShots english = Play("English");
    const MissionShots russian = Play("Russian");
    for (const MissionShots* shots : {&english, &russian}) {
        SCOPED_TRACE(shots == &english ? "English" : "Russian");
        ASSERT_FALSE(shots->scout.Empty());
        ASSERT_FALSE(shots->nearTruck.Empty());
        ASSERT_FALSE(shots->wreck.Empty());
        const PixelBox whole = shots->scout.Whole();

        // The scout view: the polygon from above with the HUD's texts on it, and no outline
        // (outlines show only while a strike drone flies near).
        EXPECT_GT(shots->scout.DistinctColours(whole, 4), 30u);
        ASSERT_FALSE(shots->objective.Empty());
        EXPECT_GT(shots->scout.Count(shots->objective, Light), 100) << "the objective's text";
        EXPECT_EQ(shots->scout.Count(whole, Outline, 2), 0);

        // Close to the truck the strike HUD shows the truck outlined.
        EXPECT_GT(shots->nearTruck.Count(whole, Outline), 150) << "the truck's outline";

        // The truck broke: the scout camera looks at its wreck, dark against the ground.
        EXPECT_TRUE(shots->truckBroken);
        ASSERT_FALSE(shots->wreckAround.Empty()) << "the wreck is in the scout camera's view";
        EXPECT_GT(shots->wreck.Count(shots->wreckAround,
                                     [](const Rgb& c) { return c.r < 60 && c.g < 60 && c.b < 60; }),
                  40)
            << "the burnt wreck";

        // Every enemy broken: the accomplished window with its title.
        ASSERT_TRUE(shots->allDone) << "the mission was not accomplished";
        ASSERT_FALSE(shots->accomplished.Empty());
        EXPECT_GT(shots->accomplished.Count(shots->accomplishedTitle, Light), 100);
    }
    // The same places, other words.
    ASSERT_EQ(english.objective.x0, russian.objective.x0);
    EXPECT_GT(english.scout.Differences(russian.scout, english.objective), 300)
        << "the objective is translated";
    EXPECT_GT(english.accomplished.Differences(russian.accomplished, english.accomplishedTitle),
              300)
        << "the window's title is translated";
}

}  // namespace
}  // namespace game::pictures
