// Trigger and collision reports, and the layer matrix that decides which colliders meet.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/ConsoleCapture.h"

namespace engine {
namespace {

using testing::ContactProbe;
using testing::PhysicsTestScene;
using Names = std::vector<std::string>;

// Checks which contacts the physics reports, to whom and how often, by letting small scenes run
// and reading what ContactProbe behaviours wrote down. A probe appends one name per report, so
// comparing its list with an exact one checks the partner and the count together. Probes have to
// be on their objects before the steps whose contacts they are to record. The layer tests also
// read the console, where messages about the collision matrix appear while the scene is being
// constructed, so the capture must exist before the scene.
TEST(Contacts, TriggerEnterReachesBothObjectsOnceAndTheBodyObject) {
    PhysicsTestScene scene;
    BoxCollider& gate = PhysicsTestScene::StaticBox("Gate", {0, 0, 0}, {4, 1, 4});
    gate.SetIsTrigger(true);
    auto& gateProbe = gate.GetGameObject().AddComponent<ContactProbe>();

    // A falling body whose collider sits on a child object.
    GameObject& root = PhysicsTestScene::Object("Faller", {0, 5, 0});
    auto& body = root.AddComponent<Rigidbody>();
    auto& rootProbe = root.AddComponent<ContactProbe>();
    GameObject& shell = PhysicsTestScene::Object("Shell", {0, 0, 0});
    shell.GetTransform().SetParent(&root.GetTransform(), false);
    // The shell has no Rigidbody of its own, so its collider belongs to the body on the parent.
    // That is why one contact is expected in two probes on this side, the shell's and the root's.
    shell.AddComponent<SphereCollider>();
    auto& shellProbe = shell.AddComponent<ContactProbe>();

    scene.Seconds(1.2f);  // through the gate and out below it
    // The gate's underside is at -0.5. Unless the body really got past it, the name lists below
    // would prove nothing, hence the ASSERT.
    ASSERT_LT(body.GetPosition().y, -1.0f) << "a trigger does not stop anything";
    EXPECT_EQ(gateProbe.triggers, Names{"Shell"}) << "once, naming the collider's object";
    EXPECT_EQ(shellProbe.triggers, Names{"Gate"});
    EXPECT_EQ(rootProbe.triggers, Names{"Gate"}) << "the body's object hears its colliders";
    EXPECT_TRUE(gateProbe.collisions.empty());
}

TEST(Contacts, ATriggerRidingOnABodyMeetsStaticColliders) {
    PhysicsTestScene scene;
    auto& groundProbe = PhysicsTestScene::StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20})
                            .GetGameObject()
                            .AddComponent<ContactProbe>();
    Rigidbody& drone = PhysicsTestScene::Ball("Drone", {0, 3, 0}, 0.5f, 1.0f, true);
    GameObject& blades = PhysicsTestScene::Object("Blades", {0, 0, 0});
    blades.GetTransform().SetParent(&drone.GetTransform(), false);
    blades.GetTransform().SetLocalPosition({0, -0.4f, 0});
    auto& volume = blades.AddComponent<SphereCollider>();
    // The trigger's lowest point is 0.4 + 0.3 = 0.7 below the drone's centre, so it dips into the
    // ground before the solid sphere of radius 0.5 lands. It also overlaps that sphere all the
    // time, so a report about its own body would show up as "Drone" in its probe.
    volume.SetRadius(0.3f);
    volume.SetIsTrigger(true);
    auto& bladesProbe = blades.AddComponent<ContactProbe>();

    scene.Seconds(2.0f);
    EXPECT_EQ(bladesProbe.triggers, Names{"Ground"}) << "not its own body's collider";
    EXPECT_EQ(groundProbe.triggers, Names{"Blades"});
    EXPECT_EQ(groundProbe.collisions, Names{"Drone"}) << "the solid part landed once";
    // If the trigger carried weight, the drone would come to rest at 0.7 instead of 0.5.
    EXPECT_NEAR(drone.GetPosition().y, 0.5f, 0.05f) << "the trigger adds no solid part";
}

TEST(Contacts, CollisionEnterTellsTheNormalAndTheImpactSpeed) {
    PhysicsTestScene scene;
    auto& groundProbe = PhysicsTestScene::StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20})
                            .GetGameObject()
                            .AddComponent<ContactProbe>();
    // The ground's top is at y = 0, so radius plus 1.25 leaves exactly 1.25 m of free fall below
    // the ball.
    Rigidbody& ball = PhysicsTestScene::Ball("Ball", {0, 0.5f + 1.25f, 0}, 0.5f, 1.0f, true);
    auto& ballProbe = ball.GetGameObject().AddComponent<ContactProbe>();
    scene.Seconds(2.0f);
    ASSERT_EQ(ballProbe.collisions, Names{"Ground"});
    ASSERT_EQ(groundProbe.collisions, Names{"Ball"});
    // This refers into the probe's own vector, so no frame may be stepped while it is in use:
    // another report could reallocate the vector. The ASSERTs above guarantee that element 0
    // exists, as names and details are pushed together.
    const Collision& hit = ballProbe.collisionDetails[0];
    EXPECT_EQ(hit.rigidbody, nullptr) << "the ground is static";
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f) << "from the ground towards the ball";
    EXPECT_NEAR(hit.point.y, 0.0f, 0.02f);
    // Falling 1.25 m gives about 5 m/s.
    EXPECT_NEAR(hit.relativeVelocity.y, -5.0f, 0.3f);
    // Each side gets the contact from its own point of view: the rigidbody is the other party's,
    // and the normal is turned round to point towards the receiver.
    EXPECT_EQ(groundProbe.collisionDetails[0].rigidbody, &ball);
    EXPECT_NEAR(groundProbe.collisionDetails[0].normal.y, -1.0f, 1e-3f);
}

TEST(Contacts, AFastBodyDoesNotPassThroughAThinWall) {
    PhysicsTestScene scene;
    // The wall spans z = 4.95 to 5.05. Free flight puts the ball's centre at 4.8 after four steps,
    // its front at 4.9 and not yet touching, and at 6.0 after five. A test of the end positions
    // alone would miss the wall, so the motion in between has to be checked.
    auto& wallProbe = PhysicsTestScene::StaticBox("Wall", {0, 0, 5}, {4, 4, 0.1f})
                          .GetGameObject()
                          .AddComponent<ContactProbe>();
    Rigidbody& bullet = PhysicsTestScene::Ball("Bullet", {0, 0, 0}, 0.1f);
    bullet.SetVelocity({0, 0, 60});  // 1.2 m a step, twelve times its size
    scene.Steps(10);
    EXPECT_LT(bullet.GetPosition().z, 5.0f) << "stopped in front of the wall";
    EXPECT_EQ(wallProbe.collisions, std::vector<std::string>{"Bullet"});
}

TEST(Contacts, DisabledColliderLeavesThePhysicsAndComesBack) {
    PhysicsTestScene scene;
    BoxCollider& floor = PhysicsTestScene::StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody& ball = PhysicsTestScene::Ball("Ball", {0, 0.5f, 0}, 0.5f, 1.0f, true);
    auto& probe = ball.GetGameObject().AddComponent<ContactProbe>();
    // The ball starts exactly on the floor; these steps let the first contact be reported before
    // the floor is taken away.
    scene.Steps(5);
    EXPECT_NEAR(ball.GetPosition().y, 0.5f, 0.02f);
    floor.SetEnabled(false);
    // Ten steps are 0.2 s, in which a free fall covers about 0.2 m. Fewer steps would leave the
    // ball above the 0.3 limit below.
    scene.Steps(10);
    EXPECT_LT(ball.GetPosition().y, 0.3f) << "nothing holds it now";
    // The ball has sunk into the space the floor is about to fill again. Lifting it and clearing
    // its fall speed before the floor returns makes the second contact an ordinary short drop of
    // 0.1 m, not a push out of an overlap.
    ball.SetPosition({0, 0.6f, 0});
    ball.SetVelocity({0, 0, 0});
    floor.SetEnabled(true);
    scene.Steps(25);
    EXPECT_NEAR(ball.GetPosition().y, 0.5f, 0.02f);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(probe.collisions, (Names{"Floor", "Floor"})) << "a new enter after coming back";
}

// A resources folder with a layer set-up: "Ghost" (9) passes through "Ground" (8).
class MatrixAssets {
public:
    MatrixAssets() {
        std::filesystem::create_directories(_dir / "Resources" / "Physics");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before an engine reads it. A layer's number is its position in the list, which puts
        // "Ground" at 8 and "Ghost" at 9. "Nowhere" is left out of the layers to provoke the
        // message the test looks for.
        std::ofstream(_dir / "Resources" / "Physics" / "CollisionMatrix.json") << R"({
            "$type": "CollisionMatrix",
            "layers": ["Default", "", "", "", "", "", "", "", "Ground", "Ghost"],
            "ignore": [["Ghost", "Ground"], ["Ghost", "Nowhere"]]
        })";
    }
    std::filesystem::path Path() const { return _dir.Path(); }

private:
    testing::TempDir _dir;
};

TEST(Contacts, CollisionMatrixKeepsAnIgnoredPairApart) {
    // The order of these three matters: the scene's constructor needs the file in place and the
    // capture listening, and destruction in reverse ends the engine before the folder object.
    MatrixAssets assets;
    testing::ConsoleCapture console;
    PhysicsTestScene scene(assets.Path());
    EXPECT_TRUE(console.Contains("unknown layer 'Nowhere'")) << console.Lines().size();
    EXPECT_EQ(LayerMask::NameToLayer("Ghost"), 9);
    EXPECT_EQ(LayerMask::LayerToName(8), "Ground");
    // An unknown name adds no bit and does not spoil the rest of the mask: 256 + 512 = 768.
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Ghost", "Nowhere"}), (1u << 8) | (1u << 9));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 8));

    auto& groundProbe = PhysicsTestScene::StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20}, 8)
                            .GetGameObject()
                            .AddComponent<ContactProbe>();
    // The four bodies stand at x = 0, 3, 6 and 9, too far apart to touch each other and all above
    // the ground, which reaches to x = 10. One that ends up below has passed through, not missed.
    Rigidbody& solid = PhysicsTestScene::Ball("Solid", {0, 1, 0}, 0.5f, 1.0f, true, 0);
    Rigidbody& ghost = PhysicsTestScene::Ball("Ghost", {3, 1, 0}, 0.5f, 1.0f, true, 9);
    // The layer of the collider's own object counts, not the body's.
    GameObject& carrier = PhysicsTestScene::Object("Carrier", {6, 1, 0}, 0);
    auto& carried = carrier.AddComponent<Rigidbody>();
    GameObject& ghostPart = PhysicsTestScene::Object("GhostPart", {0, 0, 0}, 9);
    ghostPart.GetTransform().SetParent(&carrier.GetTransform(), false);
    ghostPart.AddComponent<SphereCollider>();
    // A trigger on the ghost layer hears nothing from the ground.
    auto& sensor = PhysicsTestScene::Object("Sensor", {9, 1, 0}, 9).AddComponent<SphereCollider>();
    sensor.SetIsTrigger(true);
    auto& sensorBody = sensor.GetGameObject().AddComponent<Rigidbody>();

    scene.Seconds(1.5f);
    EXPECT_NEAR(solid.GetPosition().y, 0.5f, 0.02f);
    EXPECT_LT(ghost.GetPosition().y, -2.0f) << "ghost and ground never meet";
    EXPECT_LT(carried.GetPosition().y, -2.0f);
    EXPECT_LT(sensorBody.GetPosition().y, -2.0f);
    EXPECT_EQ(groundProbe.collisions, Names{"Solid"});
    // The sensor would fall through as a trigger on any layer, so its position alone says little;
    // this empty list is what shows the ignored pair gives no trigger report either.
    EXPECT_TRUE(groundProbe.triggers.empty());

    // At run time: the solid ball's layer stops meeting the ground too.
    Physics::IgnoreLayerCollision(0, 8);
    // The ball lies still on the ground at this point and nothing else disturbs it, so only
    // dropping the existing contact can make it fall.
    scene.Seconds(0.5f);
    EXPECT_LT(solid.GetPosition().y, 0.0f) << "a pair already touching is dropped as well";
}

TEST(Contacts, TheGameLayerSetUpLoadsCleanly) {
    testing::ConsoleCapture console;
    PhysicsTestScene scene(std::filesystem::path(SORTIE_REAL_ASSETS));
    EXPECT_FALSE(console.Contains("CollisionMatrix:")) << "every name in it is a layer";
    // Without this check a matrix that was not found would pass too, since it would give no
    // complaints about names.
    EXPECT_FALSE(console.Contains("no collision matrix"));
    const int ui = LayerMask::NameToLayer("UI");
    // An unknown name gives -1, which is no layer to ask the matrix about.
    ASSERT_GE(ui, 0);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(ui, 0))
        << "a preview on the UI layer touches nothing";
}

// Run in one process after the tests above, this also shows that pairs ignored there do not carry
// over into a new engine.
TEST(Contacts, WithoutAMatrixAssetEveryLayerMeetsEveryLayer) {
    testing::ConsoleCapture console;
    PhysicsTestScene scene;
    EXPECT_TRUE(console.Contains("no collision matrix"));
    for (int a = 0; a < 32; ++a) {
        // Both orders of a pair and each layer with itself are asked. ASSERT stops at the first
        // bad pair, where EXPECT could print up to 1024 failures.
        for (int b = 0; b < 32; ++b) {
            ASSERT_FALSE(Physics::GetIgnoreLayerCollision(a, b)) << a << " " << b;
        }
    }
    EXPECT_EQ(LayerMask::LayerToName(0), "Default");
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
}

}  // namespace
}  // namespace engine
