// The drones on their models: the frame and the chosen charge on the strike drone's template,
// its blades blurring into discs as they spin up, and the scout drone's airframe flown where its
// camera circles.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "game/core/ModelParts.h"
#include "game/drones/AmmunitionController.h"
#include "game/drones/PropellerBlur.h"
#include "game/drones/PropellerMovement.h"
#include "game/drones/ScoutDrone.h"
#include "tests/game/drones/StrikeDroneRig.h"
#include "tests/game/support/ScoutMissionRig.h"

namespace game::testing {
namespace {

// Finds a part by name and insists on exactly one match. No match and several matches both give
// nullptr, so a null check on the result also catches a duplicated part.
engine::Transform* Only(engine::Transform& root, const char* name) {
    const auto found = FindModelParts(root, name, true);
    return found.size() == 1 ? found.front() : nullptr;
}

// Walks the tree depth first, the starting object included, and appends to the list without
// clearing it, so the caller passes an empty one.
void Renderers(engine::Transform& at, std::vector<engine::MeshRenderer*>& out) {
    if (auto* renderer = at.GetGameObject().GetComponent<engine::MeshRenderer>()) {
        out.push_back(renderer);
    }
    for (engine::Transform* child : at.Children()) {
        Renderers(*child, out);
    }
}

// Looks at direct children only and returns the first model found. Called on the drone's root it
// gives the frame, since the warhead's model lies deeper, under the charge on the mount. Called on
// the charge it gives the warhead.
const engine::Model* ModelUnder(engine::Transform& at) {
    for (engine::Transform* child : at.Children()) {
        if (const auto* model = child->GetGameObject().GetComponent<engine::Model>()) {
            return model;
        }
    }
    return nullptr;
}

// Goes through all eight pairs of two drones and four charges, and the label in each message tells
// which pair failed.
TEST(StrikeDroneTemplate, ShowsItsFrameAndTheWarheadTheSetUpChoseAtTheNose) {
    for (const DroneId drone : {DroneId::Kamikaze, DroneId::Striker}) {
        for (const AmmunitionId charge :
             {AmmunitionId::PG7VS, AmmunitionId::OG7, AmmunitionId::TBG7B, AmmunitionId::RGD5}) {
            const std::string label = fmt::format("{} with {}", engine::EnumToString(drone),
                                                  engine::EnumToString(charge));
            // A new rig for each pair, so no drone or set-up is carried over from the one before.
            StrikeDroneRig rig;
            rig.Ground(0.0f);
            IDroneSetupService& setup = rig.Setup();
            // The choice is made before the launch, because the launched drone is what has to show
            // it.
            setup.SetDroneSettings(drone, charge, 0.0f, 60.0f, SetupBool::Off);
            StrikeDrone* launched = rig.Launch({0.0f, 30.0f, 0.0f});
            ASSERT_NE(launched, nullptr) << label;
            engine::Transform& root = launched->GetTransform();

            const engine::Model* frame = ModelUnder(root);
            ASSERT_NE(frame, nullptr) << label << ": the drone shows a model";
            // The enumerator's name is part of the model's path, so renaming a drone or a charge
            // means renaming its model too.
            EXPECT_EQ(frame->model, fmt::format("Models/Drones/{}", engine::EnumToString(drone)))
                << label;
            ASSERT_NE(Only(root, "Frame"), nullptr) << label << ": the frame was built";

            engine::GameObject* mount = launched->GetGameObject().Find("ChargeMount");
            ASSERT_NE(mount, nullptr) << label;
            // This has to hold before the first child is taken as the charge on the next line.
            ASSERT_EQ(mount->GetTransform().Children().size(), 1u) << label << ": one charge";
            engine::Transform& mounted = *mount->GetTransform().Children()[0];
            EXPECT_NE(mounted.GetGameObject().GetComponent<AmmunitionController>(), nullptr)
                << label;
            const engine::Model* warhead = ModelUnder(mounted);
            ASSERT_NE(warhead, nullptr) << label << ": the charge shows a model";
            EXPECT_EQ(warhead->model,
                      fmt::format("Models/Warheads/{}", engine::EnumToString(charge)))
                << label;
            engine::Transform* body = Only(mounted, "Body");
            ASSERT_NE(body, nullptr) << label << ": the charge's model was built";
            EXPECT_NE(body->GetGameObject().GetComponent<engine::MeshFilter>()->GetMesh(), nullptr)
                << label;
            // Its own camera sees nothing of it, at any tilt: not the frame, blades or charge.
            const auto* view = launched->GetComponentInChildren<engine::Camera>(true);
            ASSERT_NE(view, nullptr) << label;
            std::vector<engine::MeshRenderer*> shown;
            Renderers(root, shown);
            // Keeps the loop below from passing on an empty or nearly empty list, where no part
            // would be left to be seen.
            ASSERT_GT(shown.size(), 10u) << label;
            for (const engine::MeshRenderer* part : shown) {
                // The mask has one bit per layer. A part on layer 3 tests bit 1u << 3, which is 8,
                // and the camera leaves the part out only if that bit is clear.
                EXPECT_EQ(view->cullingMask & (1u << part->GetGameObject().GetLayer()), 0u)
                    << label << ": " << part->GetGameObject().GetName() << " in its own view";
            }
            // The mount is where the model's bracket holds a charge, ahead of the frame.
            const engine::Transform* bracket = Only(frame->GetTransform(), "ChargeMount");
            ASSERT_NE(bracket, nullptr) << label;
            // Both positions are in world space, so they can be compared although the two
            // transforms have different parents.
            EXPECT_LT(glm::distance(bracket->GetPosition(), mount->GetTransform().GetPosition()),
                      1e-4f)
                << label;
        }
    }
}

struct BlurCase {
    float throttle;
    float blur;  // 5 + 20 |throttle| degrees per frame, blurred from 12 to 24
};

TEST(StrikeDroneBlades, TurnIntoDiscsAboveAThrottleAndBackWhenTheyStop) {
    // The blur is (degrees - 12) / 12, held to 0..1. Throttle 0.5 gives 5 + 10 = 15 degrees and so
    // 0.25, and -0.5 gives the same because only the size counts. 0.35 lands on 12, the last value
    // without blur, while 1.0 gives 25, past the upper end, and stays at 1.
    const BlurCase cases[] = {{0.0f, 0.0f},   {0.3f, 0.0f},  {0.35f, 0.0f}, {0.5f, 0.25f},
                              {-0.5f, 0.25f}, {0.8f, 0.75f}, {1.0f, 1.0f}};
    for (const BlurCase& c : cases) {
        StrikeDroneRig rig;
        rig.Ground(0.0f);
        StrikeDrone* drone = rig.Launch({0.0f, 30.0f, 0.0f});
        ASSERT_NE(drone, nullptr);
        rig.Input().SetJoystickInput(InputJoystickType::Throttle, c.throttle);
        rig.Steps(1);
        auto* body = drone->GetComponent<engine::Rigidbody>();
        body->SetVelocity({0.0f, 0.0f, 0.0f});  // the throttle alone, not the speed it gave
        auto* blur = drone->GetComponentInChildren<PropellerBlur>(true);
        ASSERT_NE(blur, nullptr);
        ASSERT_EQ(blur->BladeCount(), 8u) << "four blades, each with its hub";
        ASSERT_EQ(blur->DiscCount(), 4u);
        // Update is called by hand to work the blur out again from the velocity just cleared.
        // Another step with the throttle still held could give the body speed again.
        blur->Update();
        EXPECT_NEAR(blur->Blur(), c.blur, 1e-4f) << "throttle " << c.throttle;

        engine::Transform& root = drone->GetTransform();
        const auto* disc =
            Only(root, "PropDisc_FL")->GetGameObject().GetComponent<engine::MeshRenderer>();
        const auto* blade =
            Only(root, "Prop_FL")->GetGameObject().GetComponent<engine::MeshRenderer>();
        // Between the ends both are drawn and fade across each other. At a blur of 0.25 the disc
        // has an alpha of 0.28 * 0.25 = 0.07 and the blade 0.75. Even at full blur the disc stays
        // see-through at 0.28, and only then is the blade switched off.
        EXPECT_EQ(disc->IsEnabled(), c.blur > 0.0f) << "throttle " << c.throttle;
        EXPECT_NEAR(disc->material.color.w, 0.28f * c.blur, 1e-4f) << "throttle " << c.throttle;
        EXPECT_EQ(blade->IsEnabled(), c.blur < 1.0f) << "throttle " << c.throttle;
        EXPECT_NEAR(blade->material.color.w, 1.0f - c.blur, 1e-4f) << "throttle " << c.throttle;
        EXPECT_EQ(blade->material.transparent, c.blur > 0.0f) << "opaque while sharp";

        // The throttle is still held here, so the blur can fall to zero only because the blades
        // were stopped. The row with full throttle matters most, as its blade had been switched
        // off and must come back.
        drone->GetComponentInChildren<PropellerMovement>(true)->Destroyed();
        blur->Update();
        EXPECT_EQ(blur->Blur(), 0.0f) << "stopped blades are sharp again";
        EXPECT_TRUE(blade->IsEnabled());
        EXPECT_FALSE(disc->IsEnabled());
    }
}

TEST(ScoutDroneModel, FliesWithItsLensAtTheCameraNoseFirstAndTurnsItsPusher) {
    ScoutMissionRig rig;
    ScoutDrone& scout = rig.Start(GameDifficultyId::Easy, {}, false);
    engine::Transform* gimbal = Only(scout.GetTransform(), "Gimbal");
    engine::Transform* pusher = Only(scout.GetTransform(), "Prop_Rear");
    ASSERT_NE(gimbal, nullptr) << "the airframe is built";
    ASSERT_NE(pusher, nullptr);
    const engine::Transform& camera = scout.GetCamera()->GetTransform();
    EXPECT_LT(glm::distance(gimbal->GetPosition(), camera.GetPosition()), 0.3f)
        << "the camera looks out of the gimbal";

    // The position and the rotation are copied before the frames run, while the camera reference
    // and the pusher pointer go on to show the new state afterwards.
    const glm::vec3 before = camera.GetPosition();
    const glm::quat blades = pusher->GetLocalRotation();
    rig.Frames(10, 0.1f);
    // If the camera had not moved, normalizing a zero vector would give no valid direction and the
    // comparison with 0.99 below would fail, so the test also needs real movement.
    const glm::vec3 travel = glm::normalize(camera.GetPosition() - before);
    const engine::GameObject* airframe = scout.GetGameObject().Find("Model");
    ASSERT_NE(airframe, nullptr);
    const glm::vec3 nose = airframe->GetTransform().GetRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    // Both vectors have length one, so the dot product is the cosine of the angle between them,
    // and 0.99 allows about 8 degrees. Some room is needed because the travel is a straight chord
    // of the circle, while the nose follows the curve at its end.
    EXPECT_GT(glm::dot(nose, travel), 0.99f) << "the nose points along the circle";
    EXPECT_LT(glm::distance(gimbal->GetPosition(), camera.GetPosition()), 0.3f)
        << "still at the camera after flying on";
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // its sign is dropped because q and -q are the same rotation. Below 0.9999 means a turn of
    // more than about 1.6 degrees.
    EXPECT_LT(std::abs(glm::dot(pusher->GetLocalRotation(), blades)), 0.9999f)
        << "the pusher turns";
}

}  // namespace
}  // namespace game::testing
