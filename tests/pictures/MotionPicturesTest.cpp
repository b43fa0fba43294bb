// Parts that move, seen from outside in DevPolygon: the medium tank close up with its turret
// swung to one side and then the other, and a strike drone in flight with its blades blurred
// into discs, from a camera riding beside it.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "game/drones/PropellerBlur.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/TurretTraverse.h"
#include "tests/pictures/support/PictureGame.h"
#include "tests/pictures/support/StrikeFlight.h"
#include "tests/pictures/support/Targets.h"

namespace game::pictures {
namespace {

engine::Camera& OutsideCamera() {
    engine::GameObject& eye = engine::GameObject::Create("MotionCamera");
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.depth = 50.0f;
    camera.nearClipPlane = 0.05f;
    camera.farClipPlane = 2000.0f;
    camera.backgroundColor = {0.55f, 0.68f, 0.82f, 1.0f};
    return camera;
}

// `eye` and what it looks at, in the axes of `at`.
void Place(engine::Camera& camera, const engine::Transform& at, glm::vec3 eye, glm::vec3 centre) {
    const glm::vec3 from = at.TransformPoint(eye);
    const glm::vec3 to = at.TransformPoint(centre);
    camera.GetTransform().SetPositionAndRotation(
        from, glm::quatLookAtLH(glm::normalize(to - from), glm::vec3(0, 1, 0)));
}

// Pixels of the middle of two pictures that differ by more than `threshold` in sum.
int Changed(const Picture& a, const Picture& b, int threshold) {
    int count = 0;
    for (int y = a.Height() / 8; y < a.Height() * 7 / 8; y += 2) {
        for (int x = a.Width() / 8; x < a.Width() * 7 / 8; x += 2) {
            const Rgb p = a.At(x, y);
            const Rgb q = b.At(x, y);
            count += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > threshold;
        }
    }
    return count;
}

// The mean colour of the picture's lower half (above the bottom eighth) between two columns.
glm::vec3 MeanColour(const Picture& picture, int x0, int x1) {
    glm::vec3 sum(0.0f);
    int count = 0;
    for (int y = picture.Height() / 2; y < picture.Height() * 7 / 8; y += 2) {
        for (int x = x0; x < x1; x += 2) {
            const Rgb c = picture.At(x, y);
            sum += glm::vec3(c.r, c.g, c.b);
            ++count;
        }
    }
    return count > 0 ? sum / static_cast<float>(count) : sum;
}

TEST(MotionPictures, TheTankCloseUpSwingsItsTurretFromSideToSide) {
    PictureGame pictures;
    e2e::PlayedGame& game = pictures.Game();
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.EnterMission("DevPolygon", "Easy"));
    EnemyBase* tank = NearestEnemy(game, "MediumTank", glm::vec3(0.0f));
    ASSERT_NE(tank, nullptr) << "a tank in DevPolygon";
    auto* turret = tank->GetComponent<TurretTraverse>();
    ASSERT_NE(turret, nullptr);
    tank->GetComponent<engine::NavMeshAgent>()->SetSpeed(0.0f);  // halted, so only the turret moves
    engine::Camera& camera = OutsideCamera();
    const auto hold = [&] {
        Place(camera, tank->GetTransform(), {6.5f, 3.2f, 7.5f}, {0.0f, 1.4f, 0.0f});
        game.Frames(1);
    };
    ASSERT_TRUE(game.StepUntil(
        [&] {
            hold();
            return turret->Yaw() > 28.0f;
        },
        60 * 20))
        << "the search sweep reaches the right";
    const Picture right = pictures.Photograph("tank-turret-right");
    ASSERT_TRUE(game.StepUntil(
        [&] {
            hold();
            return turret->Yaw() < -28.0f;
        },
        60 * 20))
        << "and then the left";
    const Picture left = pictures.Photograph("tank-turret-left");
    EXPECT_GT(Changed(right, left, 60), 1500) << "the turret and gun moved on screen";
}

TEST(MotionPictures, AStrikeDroneInFlightShowsDiscsForBlades) {
    PictureGame pictures;
    e2e::PlayedGame& game = pictures.Game();
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.EnterMission("DevPolygon", "Easy"));
    EnemyBase* truck = NearestEnemy(game, "Truck", glm::vec3(0.0f));
    ASSERT_NE(truck, nullptr);
    const auto truckAt = [truck] { return truck->GetTransform().GetPosition(); };
    int frames = 0;
    ASSERT_TRUE(LaunchAndFlyUntil(game, truckAt, [&](const IDrone&) { return ++frames > 60; }));
    const IDrone* drone = game.Get<IDroneSpawnerService>()->GetStrikeDrone();
    ASSERT_NE(drone, nullptr);
    const auto* blur =
        drone->GetTransform().GetGameObject().GetComponentInChildren<PropellerBlur>();
    ASSERT_NE(blur, nullptr);
    // Riding with the drone, behind its right side and a little above.
    engine::Camera& camera = OutsideCamera();
    camera.GetTransform().SetParent(&drone->GetTransform(), false);
    const glm::vec3 eye{0.45f, 0.3f, -0.55f};
    camera.GetTransform().SetLocalPosition(eye);
    camera.GetTransform().SetLocalRotation(
        glm::quatLookAtLH(glm::normalize(glm::vec3(0.0f, 0.0f, 0.05f) - eye), glm::vec3(0, 1, 0)));
    EXPECT_TRUE(FlyUntil(game, truckAt, [&](const IDrone&) { return ++frames > 66; }));
    EXPECT_GT(blur->Blur(), 0.5f) << "flying on, the blades are mostly disc";
    pictures.Photograph("strike-drone-outside");
}

TEST(MotionPictures, TheStrikeViewTiltedFullyDownShowsNothingOfTheDrone) {
    PictureGame pictures;
    e2e::PlayedGame& game = pictures.Game();
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.EnterMission("DevPolygon", "Easy"));
    auto* setup = game.Get<IDroneSetupService>();
    setup->SetDroneSettings(setup->GetDroneId(), AmmunitionId::TBG7B, 30.0f, 60.0f, SetupBool::Off);
    EnemyBase* truck = NearestEnemy(game, "Truck", glm::vec3(0.0f));
    ASSERT_NE(truck, nullptr);
    int frames = 0;
    ASSERT_TRUE(LaunchAndFlyUntil(
        game, [truck] { return truck->GetTransform().GetPosition(); },
        [&](const IDrone&) { return ++frames > 45; }));
    const Picture view = pictures.Photograph("strike-view-tilted-down");
    // The charge hangs below and ahead of the lens: with a full tilt it would fill the view's
    // lower middle. There the ground must look as it does at the picture's left edge.
    const glm::vec3 middle = MeanColour(view, kWidth * 2 / 5, kWidth * 3 / 5);
    const glm::vec3 edge = MeanColour(view, kWidth / 32, kWidth * 5 / 32);
    const glm::vec3 gap = glm::abs(middle - edge);
    EXPECT_LT(gap.x + gap.y + gap.z, 45.0f)
        << "nothing of the drone blocks the view: middle " << middle.x << "," << middle.y << ","
        << middle.z << " against the edge " << edge.x << "," << edge.y << "," << edge.z;
}

}  // namespace
}  // namespace game::pictures
