// The strike camera's picture over a weakening radio link: the same view photographed with the
// feed effect and without it, near the launch point, close to the warning distance and beyond
// it, with the HUD's interference veil put aside. The difference grows with the distance, the
// colour fades, and the set-up's interference switch leaves the picture clean.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "game/drones/StrikeDroneSpawnPoint.h"
#include "game/drones/VideoFeedNoise.h"
#include "tests/pictures/support/PictureGame.h"
#include "tests/pictures/support/StrikeFlight.h"
#include "tests/pictures/support/Targets.h"

namespace game::pictures {
namespace {

struct FeedShot {
    float level = -1.0f;  // the effect's degradation when photographed
    double change = 0.0;  // mean absolute channel difference against the clean picture
    double chroma = 0.0;  // mean channel spread (max - min) of the degraded picture
    double cleanChroma = 0.0;
};

double MeanChroma(const Picture& p) {
    double sum = 0.0;
    for (int y = 0; y < p.Height(); y += 2) {
        for (int x = 0; x < p.Width(); x += 2) {
            const Rgb c = p.At(x, y);
            sum += std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
        }
    }
    return sum / ((p.Height() / 2.0) * (p.Width() / 2.0));
}

// The drone set `distance` metres out from the origin, 70 m up, left to hover until the feed has
// followed the link, then the frozen view photographed with and without the effect.
std::vector<FeedShot> Shoot(SetupBool interference, const std::vector<float>& distances,
                            const std::string& language) {
    std::vector<FeedShot> shots;
    PictureGame pictures(language);
    e2e::PlayedGame& game = pictures.Game();
    EXPECT_TRUE(game.Boot());
    EXPECT_TRUE(game.EnterMission("DevPolygon", "Easy"));
    game.Get<IDroneSetupService>()->SetVisualSettings(SetupBool::Off, SetupBool::Off, interference);
    int frames = 0;
    EXPECT_TRUE(LaunchAndFlyUntil(
        game, [] { return glm::vec3(0.0f, 60.0f, 200.0f); },
        [&frames](const IDrone&) { return ++frames > 30; }));
    for (const float distance : distances) {
        IDrone* drone = game.Get<IDroneSpawnerService>()->GetStrikeDrone();
        if (drone == nullptr) {
            ADD_FAILURE() << "the drone is gone before " << distance << " m";
            return shots;
        }
        engine::GameObject& object = drone->GetTransform().GetGameObject();
        auto* feed = object.GetComponentInChildren<VideoFeedNoise>();
        auto* body = object.GetComponent<engine::Rigidbody>();
        if (feed == nullptr || body == nullptr) {
            ADD_FAILURE() << "the strike drone has no feed effect or body";
            return shots;
        }
        const glm::vec3 at(0.0f, 70.0f, distance);
        drone->GetTransform().SetPosition(at);
        body->SetPosition(at);
        body->SetVelocity(glm::vec3(0.0f));
        game.Frames(150);  // the feed follows within a second or so
        game.SetFrameLengths({0.0f});
        // The HUD's own interference veil would hide what the feed does.
        auto* veil = game.Ui().Find<engine::ui::RectTransform>(
            std::string(e2e::PlayedGame::kStrikeHud) + "Interference");
        if (veil != nullptr) {
            veil->GetGameObject().SetActive(false);
        }
        game.Frames(2);
        const std::string name = "video-feed-" + std::to_string(static_cast<int>(distance)) + "m-" +
                                 (interference == SetupBool::On ? "on-" : "off-") + language;
        FeedShot shot;
        shot.level = feed->Level();
        const Picture degraded = pictures.Photograph(name);
        const bool wasEnabled = feed->IsEnabled();
        feed->SetEnabled(false);
        game.Frames(2);
        const Picture clean = pictures.Photograph(name + "-clean");
        feed->SetEnabled(wasEnabled);
        game.SetFrameLengths({});
        if (degraded.Empty() || clean.Empty()) {
            return shots;
        }
        double sum = 0.0;
        for (int y = 0; y < clean.Height(); ++y) {
            for (int x = 0; x < clean.Width(); ++x) {
                const Rgb a = degraded.At(x, y);
                const Rgb b = clean.At(x, y);
                sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            }
        }
        shot.change = sum / (3.0 * clean.Width() * clean.Height());
        shot.chroma = MeanChroma(degraded);
        shot.cleanChroma = MeanChroma(clean);
        shots.push_back(shot);
    }
    return shots;
}

TEST(VideoFeedPictures, TheFeedDegradesWithTheDistanceAndTheSwitchKeepsItClean) {
    // Inside the fade, near the warning distance, and past it towards the cut-off.
    const std::vector<float> distances = {60.0f, 320.0f, 385.0f};
    for (const char* language : {"English", "Russian"}) {
        SCOPED_TRACE(language);
        const auto on = Shoot(SetupBool::On, distances, language);
        ASSERT_EQ(on.size(), distances.size());
        EXPECT_LT(on[0].level, 0.01f) << "a clean link near the launch point";
        EXPECT_LT(on[0].change, 0.5) << "and a clean picture";
        EXPECT_GT(on[1].level, 0.1f);
        EXPECT_GT(on[1].change, 2.0) << "noise before the warning";
        EXPECT_LT(on[1].chroma, 0.85 * on[1].cleanChroma) << "and paler colours";
        EXPECT_GT(on[2].level, on[1].level + 0.2f);
        EXPECT_GT(on[2].change, 2.0 * on[1].change) << "much worse towards the cut-off";
        EXPECT_LT(on[2].chroma, 0.5 * on[2].cleanChroma) << "the colour goes first";
    }
    const auto off = Shoot(SetupBool::Off, {385.0f}, "English");
    ASSERT_EQ(off.size(), 1u);
    EXPECT_LT(off[0].change, 0.5) << "the interference switch off leaves the feed clean";
}

}  // namespace
}  // namespace game::pictures
