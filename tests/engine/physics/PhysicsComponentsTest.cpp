// The physics components as scenes and prefabs hold them: read by type name, cloned, and in the
// physics as soon as they are enabled.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectTree.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace engine {
namespace {

using testing::PhysicsTestScene;

// Reads physics components and layer masks from JSON and checks that the values arrive and take
// effect in the running physics. The first test follows one description from the object tree
// through a clone to its destruction, so its steps build on each other. MaskHolder exists for the
// second: it gives a LayerMask a named field that the JSON reader and writer reach through
// Reflect.
struct MaskHolder {
    LayerMask mask;
    template <class V>
    void Reflect(V& v) {
        v("mask", mask);
    }
};

TEST(PhysicsComponents, SceneTreesHoldBodiesAndColliders) {
    PhysicsTestScene scene;
    const auto description = nlohmann::json::parse(R"({
        "name": "Drone", "layer": 3,
        "transform": { "position": [0, 10, 0] },
        "components": [
            { "$type": "Rigidbody", "mass": 2.5, "linearDrag": 0.5, "angularDrag": 3,
              "useGravity": false, "maxAngularVelocity": 20 },
            { "$type": "BoxCollider", "center": [0, 0.1, 0], "size": [1, 0.2, 1] }
        ],
        "children": [
            { "name": "Blades", "components": [
                { "$type": "CapsuleCollider", "isTrigger": true, "radius": 0.2, "height": 1.5,
                  "direction": 0 },
                { "$type": "SphereCollider", "radius": 0.1, "enabled": false } ] }
        ]
    })");
    GameObject* drone = ObjectTree::Read(scene.GetEngine().GetWorld(), description,
                                         scene.GetEngine().GetWorld().ActiveScene(), "test", true);
    ASSERT_NE(drone, nullptr);
    auto* body = drone->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetMass(), 2.5f);
    EXPECT_EQ(body->GetLinearDrag(), 0.5f);
    EXPECT_EQ(body->GetAngularDrag(), 3.0f);
    EXPECT_FALSE(body->GetUseGravity());
    EXPECT_EQ(body->GetMaxAngularVelocity(), 20.0f);
    EXPECT_EQ(drone->GetComponent<BoxCollider>()->GetSize(), glm::vec3(1, 0.2f, 1));
    auto* blades = drone->Find("Blades")->GetComponent<CapsuleCollider>();
    EXPECT_TRUE(blades->IsTrigger());
    EXPECT_EQ(blades->GetDirection(), 0);
    EXPECT_EQ(blades->GetAttachedRigidbody(), body);
    // Only the box, centred at 0.1, counts. The trigger capsule and the disabled sphere would pull
    // the centre of mass away from there if they had a share.
    EXPECT_NEAR(body->GetCenterOfMass().y, 0.1f, 1e-5f);

    // A copy is a second body of its own.
    GameObject& copy = Instantiate(*drone, glm::vec3(5, 10, 0), glm::quat(1, 0, 0, 0));
    auto* copyBody = copy.GetComponent<Rigidbody>();
    ASSERT_NE(copyBody, nullptr);
    EXPECT_EQ(copyBody->GetMass(), 2.5f);
    // Gravity is off in the description and was copied with the rest, so this velocity and the
    // drag alone decide the copy's path. The original must not move, which shows that the two
    // bodies share no state.
    copyBody->SetVelocity({0, 1, 0});
    scene.Steps(50);
    EXPECT_NEAR(drone->GetTransform().GetPosition().y, 10.0f, 1e-6f);
    float expected = 10.0f;
    float speed = 1.0f;
    // Repeats the physics' own sum: drag first, then the move with the reduced speed. The first
    // step gives 1 / 1.01 = 0.990 m/s and 0.0198 m, and fifty steps about 0.784 m. Moving before
    // slowing would end 0.008 m higher, far outside the tolerance.
    for (int i = 0; i < 50; ++i) {
        speed /= 1.0f + Time::kFixedDeltaTime * 0.5f;  // its own drag of 0.5
        expected += speed * Time::kFixedDeltaTime;
    }
    EXPECT_NEAR(copy.GetTransform().GetPosition().y, expected, 1e-4f);

    RaycastHit hit;
    // The copy stands at x = 5, out of this ray's way, so the hit can only come from the original.
    EXPECT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, 100, 1u << 3, hit));
    Destroy(*drone);
    scene.Steps(1);
    EXPECT_FALSE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, 100, 1u << 3, hit))
        << "a destroyed object leaves the physics";
}

TEST(PhysicsComponents, LayerMasksReadNumbersOrNames) {
    PhysicsTestScene scene;
    MaskHolder holder;
    // 768 is 256 + 512, the bits of layers 8 and 9.
    ASSERT_TRUE(FromJsonText(R"({"mask": 768})", holder));
    EXPECT_EQ(holder.mask.value, 768u);
    EXPECT_TRUE(holder.mask.Contains(8));
    EXPECT_FALSE(holder.mask.Contains(7));
    // The holder still contains 768 here, so the result 1 also shows that reading replaces the
    // mask and does not add to it.
    ASSERT_TRUE(FromJsonText(R"({"mask": ["Default"]})", holder));
    EXPECT_EQ(holder.mask.value, 1u);
    // Written back as a number even though it was read from names.
    EXPECT_EQ(ToJson(holder)["mask"], 1);
}

}  // namespace
}  // namespace engine
