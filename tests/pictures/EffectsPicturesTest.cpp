// The effects of a fight in DevPolygon, seen from a camera beside a truck: the dust it raises
// while it drives, a warhead's fireball and the smoke column after it, and the wreck burning
// with black smoke over its scorch mark. Each is compared with the same view without it.

#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "game/drones/ScorchMark.h"
#include "game/enemies/EnemyBase.h"
#include "tests/pictures/support/PictureGame.h"
#include "tests/pictures/support/Targets.h"

namespace game::pictures {
namespace {

// Pixels in the middle of the view that differ from `before` by more than `threshold` in sum.
int Changed(const Picture& after, const Picture& before, int threshold,
            bool (*kind)(const Rgb&, const Rgb&), bool lowerHalf = false) {
    int count = 0;
    for (int y = lowerHalf ? after.Height() / 2 : after.Height() / 8; y < after.Height() * 7 / 8;
         y += 2) {
        for (int x = after.Width() / 8; x < after.Width() * 7 / 8; x += 2) {
            const Rgb a = after.At(x, y);
            const Rgb b = before.At(x, y);
            const int diff = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            count += diff > threshold && kind(a, b) ? 1 : 0;
        }
    }
    return count;
}

bool Fiery(const Rgb& a, const Rgb& /*before*/) {
    return a.r > 200 && a.r > a.b + 80;
}
bool Darker(const Rgb& a, const Rgb& b) {
    return a.r + a.g + a.b + 60 < b.r + b.g + b.b;
}
bool Any(const Rgb& /*a*/, const Rgb& /*b*/) {
    return true;
}

class Beside {
public:
    Beside(e2e::PlayedGame& game, EnemyBase& truck) : _game(game), _truck(truck) {
        engine::GameObject& eye = engine::GameObject::Create("EffectsCamera");
        _camera = &eye.AddComponent<engine::Camera>();
        _camera->depth = 50.0f;
        _camera->farClipPlane = 2000.0f;
        _camera->backgroundColor = {0.55f, 0.68f, 0.82f, 1.0f};
    }

    // `frames` frames with the camera `side` metres to the truck's right, `back` behind it.
    void Hold(int frames, float side, float back, float up) {
        for (int frame = 0; frame < frames; ++frame) {
            const engine::Transform& at = _truck.GetTransform();
            const glm::vec3 centre = at.TransformPoint(glm::vec3(0.0f, 2.5f, -back * 0.4f));
            const glm::vec3 eye = at.TransformPoint(glm::vec3(side, up, -back));
            const glm::quat look =
                glm::quatLookAtLH(glm::normalize(centre - eye), glm::vec3(0, 1, 0));
            _camera->GetTransform().SetPositionAndRotation(eye, look);
            _game.Frames(1);
        }
    }

private:
    e2e::PlayedGame& _game;
    EnemyBase& _truck;
    engine::Camera* _camera = nullptr;
};

TEST(EffectsPictures, DustExplosionSmokeAndABurningWreckShowBesideATruck) {
    PictureGame pictures;
    e2e::PlayedGame& game = pictures.Game();
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.EnterMission("DevPolygon", "Easy"));
    EnemyBase* truck = NearestEnemy(game, "Truck", glm::vec3(0.0f));
    ASSERT_NE(truck, nullptr) << "a truck in DevPolygon";
    auto* agent = truck->GetComponent<engine::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    Beside camera(game, *truck);

    // Driving: dust rises behind it. The same view with the dust's emitters hidden.
    camera.Hold(90, 9.0f, 14.0f, 3.0f);
    const Picture dust = pictures.Photograph("effects-dust");
    std::vector<engine::ParticleSystem*> dusts;
    for (engine::ParticleSystem* system : game.Live<engine::ParticleSystem>()) {
        dusts.push_back(system);
    }
    ASSERT_FALSE(dusts.empty()) << "the moving trucks raise dust";
    for (engine::ParticleSystem* system : dusts) {
        system->SetEnabled(false);
    }
    camera.Hold(1, 9.0f, 14.0f, 3.0f);
    const Picture clear = pictures.Photograph("effects-dust-hidden");
    for (engine::ParticleSystem* system : dusts) {
        system->SetEnabled(true);
    }
    EXPECT_GT(Changed(dust, clear, 30, Any), 400) << "a dust trail shows behind the truck";

    // It halts; a charge goes off on it.
    agent->SetSpeed(0.0f);
    camera.Hold(45, 12.0f, 4.0f, 3.0f);
    const Picture calm = pictures.Photograph("effects-before-explosion");
    const engine::GameObject* charge =
        engine::Resources::Current().LoadPrefab("Prefabs/Explosives/OG7");
    ASSERT_NE(charge, nullptr);
    engine::Instantiate(*charge, truck->GetTransform().TransformPoint(glm::vec3(0, 1.5f, 0)),
                        glm::quat(1, 0, 0, 0));
    truck->Explode(AmmunitionId::PG7VS);
    camera.Hold(4, 12.0f, 4.0f, 3.0f);
    const Picture fireball = pictures.Photograph("effects-explosion");
    EXPECT_EQ(game.Live<ScorchMark>().size(), 1u) << "a scorch mark on the road beneath";
    EXPECT_GT(Changed(fireball, calm, 120, Fiery), 1500) << "a large bright fireball";
    camera.Hold(45, 12.0f, 4.0f, 3.0f);
    const Picture smoke = pictures.Photograph("effects-explosion-smoke");
    EXPECT_GT(Changed(smoke, calm, 60, Darker), 1500) << "a dark smoke column over the wreck";

    // Long after: the wreck burns on, with black smoke and the scorch around it.
    camera.Hold(300, 14.0f, 8.0f, 4.0f);
    const Picture burning = pictures.Photograph("effects-burning-wreck");
    EXPECT_GT(Changed(burning, calm, 120, Fiery), 80) << "flames on the wreck";
    EXPECT_GT(Changed(burning, calm, 60, Darker), 1500) << "black smoke above it";

    // A grenade on the open ground between: once its smoke has gone, its mark is left.
    const engine::GameObject* grenade =
        engine::Resources::Current().LoadPrefab("Prefabs/Explosives/RGD5");
    ASSERT_NE(grenade, nullptr);
    engine::Instantiate(*grenade, truck->GetTransform().TransformPoint(glm::vec3(4.5f, 0.3f, 1.0f)),
                        glm::quat(1, 0, 0, 0));
    camera.Hold(300, 14.0f, 8.0f, 4.0f);
    const Picture scorched = pictures.Photograph("effects-scorch");
    EXPECT_GT(Changed(scorched, burning, 40, Darker, true), 120) << "a dark mark on the ground";
}

}  // namespace
}  // namespace game::pictures
