// Each new battlefield on Easy in a window, in English and in Russian: the scout view as the
// mission opens (its circle frames the enemies, the HUD's objective is written on it) and the
// strike view close to the enemy nearest the launch point, outlined.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <tuple>

#include "engine/render/Camera.h"
#include "game/drones/ScoutDrone.h"
#include "game/drones/StrikeDroneSpawnPoint.h"
#include "game/enemies/EnemyBase.h"
#include "tests/e2e/support/MissionPilot.h"
#include "tests/pictures/support/PictureGame.h"
#include "tests/pictures/support/StrikeFlight.h"

namespace game::pictures {
namespace {

// Plays one mission per mission and language pair and checks it in two ways: by counting pixels of
// certain colours in the photographs, and by projecting enemy positions through the scout's
// camera. Outline and Light are the colour filters handed to the pixel counts. The scout picture
// and the camera check come first, while the scout is still flying; then a drone is launched at
// the enemy nearest the first launch point and the second picture is taken close to it.
const Rgb kOutline{255, 46, 26};  // the enemies' outline colour

// Besides being close to the outline colour, a pixel's red must exceed its green by more than 120;
// the pure colour leads by 255 - 46 = 209.
bool Outline(const Rgb& c) {
    return Near(c, kOutline, 40) && c.r > c.g + 120;
}
bool Light(const Rgb& c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}

using Case = std::tuple<std::string, std::string>;  // mission, language

class BattlefieldPictures : public ::testing::TestWithParam<Case> {};

TEST_P(BattlefieldPictures, ScoutViewFramesTheEnemiesAndTheStrikeViewOutlinesTheNearest) {
    const auto& [mission, language] = GetParam();
    PictureGame pictures(language);
    e2e::PlayedGame& game = pictures.Game();
    e2e::MissionPilot pilot(game);
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.EnterMission(mission, "Easy"));
    game.Frames(3);
    const Picture scout = pictures.Photograph(fmt::format("{}-scout-{}", mission, language));
    ASSERT_FALSE(scout.Empty());
    const PixelBox whole = scout.Whole();
    EXPECT_GT(scout.DistinctColours(whole, 4), 30u) << "ground, roads and sky, not one colour";
    const PixelBox objective = pictures.Box(pilot.Hud("FullInterface/MissionInfo/Text"));
    ASSERT_FALSE(objective.Empty());
    EXPECT_GT(scout.Count(objective, Light), 100) << "the objective's text";

    // The camera below is taken from the first scout, so there must be exactly one.
    const auto scouts = game.Live<ScoutDrone>();
    const auto points = game.Live<StrikeDroneSpawnPoint>();
    ASSERT_EQ(scouts.size(), 1u);
    ASSERT_FALSE(points.empty());
    const engine::Camera* camera = scouts.front()->GetCamera();
    ASSERT_NE(camera, nullptr);
    int enemies = 0;
    int inView = 0;
    for (EnemyBase* enemy : game.Live<EnemyBase>()) {
        ++enemies;
        const glm::vec3 at = camera->WorldToScreenPoint(enemy->GetTransform().GetPosition());
        // A point behind the camera can still project to coordinates inside the window, so depth
        // is tested as well. The condition adds 1 or 0 to the count.
        inView += at.z > 0.0f && at.x >= 0.0f && at.x < kWidth && at.y >= 0.0f && at.y < kHeight;
    }
    ASSERT_GT(enemies, 0);
    // Doubling avoids integer division: with five enemies, three in view pass (6 >= 5) and two
    // don't (4 < 5).
    EXPECT_GE(inView * 2, enemies) << "the scout circle frames at least half of the enemies";

    const glm::vec3 launch = points.front()->GetTransform().GetPosition();
    // The first enemy is taken unconditionally and a later one replaces it only when strictly
    // nearer, so a tie keeps the earlier. The check on the count above ensures that a target is
    // found.
    EnemyBase* target = nullptr;
    for (EnemyBase* enemy : game.Live<EnemyBase>()) {
        if (target == nullptr || glm::distance(enemy->GetTransform().GetPosition(), launch) <
                                     glm::distance(target->GetTransform().GetPosition(), launch)) {
            target = enemy;
        }
    }
    // Reads the position anew at each call, so a moving enemy is followed. It holds a plain
    // pointer, so the target must stay alive until the flight ends.
    const auto targetAt = [target] { return target->GetTransform().GetPosition(); };
    EXPECT_TRUE(LaunchAndFlyUntil(game, targetAt, [&](const IDrone& drone) {
        return glm::distance(drone.GetTransform().GetPosition(), targetAt()) < 30.0f;
    }));
    // The outline is looked at every half second; a second's flight shows it surely.
    EXPECT_TRUE(
        FlyUntil(game, targetAt, [frames = 0](const IDrone&) mutable { return ++frames > 8; }));
    // Taken after the extra stretch of flight, whose counter first returns true on its ninth call.
    const Picture strike = pictures.Photograph(fmt::format("{}-strike-{}", mission, language));
    ASSERT_FALSE(strike.Empty());
    EXPECT_GT(strike.Count(strike.Whole(), Outline), 150) << "the target's outline";
}

// Six missions times two languages give twelve cases. The suffix joins both names without a
// separator, as in "MountainRoadEnglish", because GoogleTest allows only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(NewBattlefields, BattlefieldPictures,
                         ::testing::Combine(::testing::Values("MountainRoad", "LearningCenter",
                                                              "MilitaryBase",
                                                              "Column",
                                                              "Factory", "ComingSoon"),
                                            ::testing::Values("English", "Russian")),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::get<0>(info.param) + std::get<1>(info.param);
                         });

}  // namespace
}  // namespace game::pictures
