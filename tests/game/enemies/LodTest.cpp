/*
 * The level of detail is checked in three stages: the pure choice from a size and a list of
 * limits, the same choice made for a camera on a spawned truck, and the copying of a turret's pose
 * from level 0 to level 1. The last two run inside an EnemyRig, because they need a world, and the
 * pose copy also needs frames to pass.
 */
#include "engine/render/LodGroup.h"

#include <gtest/gtest.h>

#include <array>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Json.h"
#include "engine/render/Camera.h"
#include "engine/scene/ObjectTree.h"
#include "game/enemies/SyncVehicleLOD.h"
#include "tests/game/enemies/EnemyRig.h"

namespace game::testing {
namespace {

TEST(LodGroup, LevelFollowsTheSizeOnScreen) {
    // Each entry is the smallest size at which its level still shows, the limit included: 0.2
    // gives level 0, 0.1 drops to level 1, and 0.001 is under the last limit and is culled.
    const std::array<float, 3> heights{0.2f, 0.06f, 0.008f};
    struct Case {
        float relative;
        int level;
    };
    for (const Case c : {Case{0.5f, 0}, Case{0.2f, 0}, Case{0.1f, 1}, Case{0.06f, 1},
                         Case{0.01f, 2}, Case{0.001f, engine::LodGroup::kCulled}}) {
        SCOPED_TRACE(c.relative);
        EXPECT_EQ(engine::LodGroup::SelectLevel(c.relative, heights), c.level);
    }
}

TEST(LodGroup, ChoosesForACameraAndShowsOneLevel) {
    EnemyRig rig;
    EnemyRig::Route(EnemyId::Truck, {0, 0, 0}, {}, false, 0.0f);
    rig.Setup();
    rig.Enemies().SpawnEnemies();
    auto* lod = engine::World::Current().FindObjectOfType<engine::LodGroup>();
    ASSERT_NE(lod, nullptr);
    rig.Frames(3);
    EXPECT_EQ(lod->CurrentLevel(), 0) << "headless keeps level 0";

    // The camera is added after the headless check, and SelectFor is then called by hand, so the
    // result does not depend on a frame being drawn.
    engine::GameObject& eye = engine::GameObject::Create("Eye");
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.fieldOfView = 60.0f;
    engine::GameObject* levels[3] = {lod->GetGameObject().Find("LOD0"),
                                     lod->GetGameObject().Find("LOD1"),
                                     lod->GetGameObject().Find("LOD2")};
    struct Case {
        float distance;
        int level;
    };
    // The truck is 7 m long: 7 / (2 d tan 30°) of the screen's height.
    for (const Case c :
         {Case{20, 0}, Case{40, 1}, Case{200, 2}, Case{2000, engine::LodGroup::kCulled}}) {
        SCOPED_TRACE(c.distance);
        eye.GetTransform().SetPosition({0, 0, -c.distance});
        lod->SelectFor(camera);
        EXPECT_EQ(lod->CurrentLevel(), c.level);
        // Exactly one level may be active, and none in the culled row.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(levels[i]->ActiveSelf(), i == c.level) << "level " << i;
        }
    }
}

TEST(SyncVehicleLOD, CopiesLevelZeroPoseWhenItChanges) {
    EnemyRig rig;
    // A body with a turret in two levels of detail, as a template of separate parts holds it.
    const nlohmann::json turret = {{"name", "Turret"}};
    const nlohmann::json tree = {
        {"name", "Body"},
        {"components",
         {{{"$type", "SyncVehicleLOD"}, {"_lod0", "LOD0/Turret"}, {"_lod1", "LOD1/Turret"}}}},
        {"children",
         {{{"name", "LOD0"}, {"children", {turret}}}, {{"name", "LOD1"}, {"children", {turret}}}}}};
    engine::World& world = engine::World::Current();
    engine::GameObject* body =
        engine::ObjectTree::Read(world, tree, world.ActiveScene(), "Test/Body.json", true);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->GetComponent<SyncVehicleLOD>(), nullptr);
    engine::Transform& lod0 = body->Find("LOD0/Turret")->GetTransform();
    engine::Transform& lod1 = body->Find("LOD1/Turret")->GetTransform();
    // Lets the component run once on the starting pose, so the first case really is one without
    // change.
    rig.Frames(1);

    struct Case {
        float degrees;
        bool copied;
    };
    float turned = 0.0f;
    // The angles add up to 0, 1 and 1.1 degrees. A turn of 0.1 degrees is too small to count as a
    // change, so level 1 keeps its marker.
    for (const Case c : {Case{0.0f, false}, Case{1.0f, true}, Case{0.1f, false}}) {
        SCOPED_TRACE(c.degrees);
        const glm::quat marker = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
        // The marker turns about x and the turret about y, so a copied pose can't be mistaken for
        // the marker.
        lod1.SetLocalRotation(marker);
        turned += c.degrees;
        lod0.SetLocalRotation(glm::angleAxis(glm::radians(turned), glm::vec3(0, 1, 0)));
        rig.Frames(1);
        // Equal rotations have a dot product of 1. After a copy of the 1 degree turn it is about
        // 0.92, well under the limit.
        const bool copied = glm::dot(lod1.GetLocalRotation(), marker) < 0.9999f;
        EXPECT_EQ(copied, c.copied);
    }
}

}  // namespace
}  // namespace game::testing
