// The strike drone's camera from the set-up, its pixelation pass, its spinning blades and its
// motor sound, on the authored template.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "game/core/InputJoystickType.h"
#include "game/core/ModelParts.h"
#include "game/drones/AudioController.h"
#include "game/drones/DroneCamera.h"
#include "game/drones/Pixelation.h"
#include "game/drones/PropellerMovement.h"
#include "tests/game/drones/StrikeDroneRig.h"

namespace game::testing {
namespace {

// Launches a strike drone from its authored template and checks what the pilot sees and hears: the
// camera, the pixelation pass, the turning blades and the motor sound. The set-up is written
// before Launch, and the tests then read the drone's components or call their Update and
// OnRenderImage directly. Calling them by hand lets a test fix the speed or the frame size first,
// so the result can be compared with an exact value.
struct CameraCase {
    const char* name;
    float angle;
    float fov;
    SetupBool camera4by3;
    SetupBool pixelation;
    // Left edge and width as fractions of the screen. A 4:3 band on a 16:9 screen is (4/3) /
    // (16/9) = 0.75 wide, which leaves (1 - 0.75) / 2 = 0.125 on each side.
    float viewportX;
    float viewportW;
};

class StrikeDroneCamera : public ::testing::TestWithParam<CameraCase> {};

TEST_P(StrikeDroneCamera, TakesTiltFieldOfViewBandAndPixelationFromTheSetUp) {
    const CameraCase& c = GetParam();
    StrikeDroneRig rig;
    rig.Ground(0.0f);
    IDroneSetupService& setup = rig.Setup();
    // Drone and ammunition are passed back unchanged, because the call sets them together with the
    // tilt and the field of view.
    setup.SetDroneSettings(setup.GetDroneId(), setup.GetAmmunitionId(), c.angle, c.fov,
                           SetupBool::Off);
    setup.SetVisualSettings(c.pixelation, c.camera4by3, SetupBool::On);
    StrikeDrone* drone = rig.Launch({0.0f, 30.0f, 0.0f});
    ASSERT_NE(drone, nullptr);
    rig.Steps(2);

    auto* camera = drone->GetComponentInChildren<DroneCamera>(true);
    ASSERT_NE(camera, nullptr);
    const auto* view = camera->GetComponent<engine::Camera>();
    EXPECT_FLOAT_EQ(view->fieldOfView, c.fov);
    EXPECT_FLOAT_EQ(view->rect.x, c.viewportX);
    // In the rect, z is the width and w the height, after x and y for the corner.
    EXPECT_FLOAT_EQ(view->rect.z, c.viewportW);
    EXPECT_FLOAT_EQ(view->rect.y, 0.0f) << "bottom and height stay";
    EXPECT_FLOAT_EQ(view->rect.w, 1.0f);
    // The view's forward dips by the tilt, with no yaw or roll.
    const glm::vec3 forward = camera->GetTransform().GetLocalRotation() * glm::vec3(0, 0, 1);
    // A positive tilt looks down: 25 degrees gives a forward y of -0.423, and -10 degrees gives
    // +0.174.
    EXPECT_NEAR(forward.y, -std::sin(glm::radians(c.angle)), 1e-5f);
    EXPECT_NEAR(forward.x, 0.0f, 1e-6f);
    EXPECT_EQ(camera->GetComponent<Pixelation>()->IsEnabled(), c.pixelation == SetupBool::On);
}

// The last case turns pixelation on without the 4:3 band, so a mix-up of the two switches would
// show. The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(SetUps, StrikeDroneCamera,
                         ::testing::Values(CameraCase{"Defaults", 0.0f, 60.0f, SetupBool::Off,
                                                      SetupBool::Off, 0.0f, 1.0f},
                                           CameraCase{"TiltedNarrowPixelated", 25.0f, 80.0f,
                                                      SetupBool::On, SetupBool::On, 0.125f, 0.75f},
                                           CameraCase{"TiltedUpWide", -10.0f, 45.0f, SetupBool::Off,
                                                      SetupBool::On, 0.0f, 1.0f}),
                         [](const ::testing::TestParamInfo<CameraCase>& info) {
                             return info.param.name;
                         });

// A render texture given just a size, which is all the pixelation test asks of its source image.
class Frame final : public engine::RenderTexture {
public:
    Frame(int w, int h) { SetSize(w, h); }
};

TEST(StrikeDronePixelation, BlocksFollowTheCameraAspectAndTheMaterialComesBackAfterADisable) {
    StrikeDroneRig rig;
    rig.Ground(0.0f);
    rig.Setup().SetVisualSettings(SetupBool::On, SetupBool::Off, SetupBool::On);
    StrikeDrone* drone = rig.Launch({0.0f, 30.0f, 0.0f});
    ASSERT_NE(drone, nullptr);
    rig.Steps(2);
    auto* pixelation = drone->GetComponentInChildren<Pixelation>(true);
    ASSERT_TRUE(pixelation->IsEnabled()) << "the authored shader is usable";
    // Screen and frame get the same 16:9 size, so the expected block count does not depend on the
    // size the screen had before.
    engine::Screen::SetSize(1920, 1080);
    Frame frame(1920, 1080);

    pixelation->OnRenderImage(frame, nullptr);
    ASSERT_NE(pixelation->GetMaterial(), nullptr);
    // 400 blocks across; the rows follow the aspect, 400 * 1080 / 1920 = 225, which keeps the
    // blocks square.
    EXPECT_EQ(pixelation->GetMaterial()->GetVector("BlockCount"), glm::vec4(400, 225, 0, 0));
    const glm::vec4 size = pixelation->GetMaterial()->GetVector("BlockSize");
    EXPECT_FLOAT_EQ(size.x, 1.0f / 400.0f);
    EXPECT_FLOAT_EQ(size.y, 1.0f / 225.0f);

    pixelation->SetEnabled(false);
    EXPECT_EQ(pixelation->GetMaterial(), nullptr) << "destroyed when disabled";
    pixelation->SetEnabled(true);
    // The material is looked at again only after a frame is drawn, since enabling alone need not
    // create it.
    pixelation->OnRenderImage(frame, nullptr);
    EXPECT_NE(pixelation->GetMaterial(), nullptr) << "rebuilt at the next frame";
}

TEST(StrikeDroneBlades, SpinFiveDegreesAtRestAndAlternateTheirDirection) {
    StrikeDroneRig rig;
    rig.Ground(0.0f);
    StrikeDrone* drone = rig.Launch({0.0f, 30.0f, 0.0f});
    ASSERT_NE(drone, nullptr);
    auto* propellers = drone->GetComponentInChildren<PropellerMovement>(true);
    auto* body = drone->GetComponent<engine::Rigidbody>();
    EXPECT_FLOAT_EQ(propellers->SpinAngle(), 5.0f);
    body->SetVelocity({10.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(propellers->SpinAngle(), 10.0f);
    // Back to rest, so the Update below turns the blades by 5 degrees and not by the 10 that go
    // with 10 m/s.
    body->SetVelocity({0.0f, 0.0f, 0.0f});

    // The blades are the model's nodes, in the order the template names them.
    std::vector<engine::Transform*> blades;
    for (const char* name : {"Prop_FL", "Prop_FR", "Prop_RL", "Prop_RR"}) {
        const auto found = FindModelParts(drone->GetTransform(), name, true);
        // Exactly one match per name keeps the list at four entries, so index i below pairs each
        // blade with its own sign.
        ASSERT_EQ(found.size(), 1u) << name << " is shown once";
        blades.push_back(found.front());
    }
    std::vector<glm::quat> before;
    for (engine::Transform* blade : blades) {
        before.push_back(blade->GetLocalRotation());
    }
    propellers->Update();
    // Diagonal blades turn together, neighbours against each other.
    const float signs[] = {1.0f, -1.0f, -1.0f, 1.0f};
    for (std::size_t i = 0; i < 4; ++i) {
        // Undoing the old rotation first leaves just the turn made by this Update, whatever angle
        // the blade started from.
        const glm::quat turn = glm::inverse(before[i]) * blades[i]->GetLocalRotation();
        // The angle of a quaternion carries no sign; a turn the other way shows as a flipped axis,
        // so the sign is taken from the axis's y.
        const float degrees = glm::degrees(glm::angle(turn)) * (glm::axis(turn).y >= 0 ? 1 : -1);
        EXPECT_NEAR(degrees, 5.0f * signs[i], 1e-3f) << "blade " << i;
    }
    propellers->Destroyed();
    // Taken after Destroyed, so the exact comparison below covers only the Update that follows it.
    const glm::quat stopped = blades[0]->GetLocalRotation();
    propellers->Update();
    EXPECT_EQ(blades[0]->GetLocalRotation(), stopped) << "the blades stand still";
}

TEST(StrikeDroneMotor, LoopsItsMotorThatRisesWithSpeedAndThrottle) {
    StrikeDroneRig rig;
    rig.Ground(0.0f);
    StrikeDrone* drone = rig.Launch({0.0f, 30.0f, 0.0f});
    ASSERT_NE(drone, nullptr);
    rig.Steps(1);
    auto* motor = drone->GetComponent<AudioController>();
    auto* source = drone->GetComponent<engine::AudioSource>();
    ASSERT_NE(source->Clip(), nullptr);
    EXPECT_GT(source->Clip()->Length(), 0.5f);
    EXPECT_TRUE(source->Loop());
    EXPECT_TRUE(source->IsPlaying());
    // Without a second argument these give the sound at 20 m/s for the default effort; the loop
    // below passes the effort explicitly.
    EXPECT_FLOAT_EQ(motor->VolumeAt(20.0f), 0.2f);
    EXPECT_FLOAT_EQ(motor->PitchAt(20.0f), 1.07f);
    // The stick down to idle, then full: the motors follow within a fraction of a second.
    struct Case {
        float stick;
        float effort;
    };
    // Both cases run on the same drone, so the second has to climb the whole way from idle to full
    // effort.
    for (const Case c : {Case{-1.0f, 0.0f}, Case{1.0f, 1.0f}}) {
        rig.Input().SetJoystickInput(InputJoystickType::Throttle, c.stick);
        // The effort follows the stick gradually, so it needs this time to settle before the
        // comparison.
        rig.Seconds(0.6);
        // Set after the flight time, which changes the speed, and right before Update, so the
        // source is computed for exactly the 20 m/s used in the expected values.
        drone->GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, 20.0f});
        motor->Update();
        EXPECT_NEAR(source->Volume(), motor->VolumeAt(20.0f, c.effort), 0.01f) << c.stick;
        EXPECT_NEAR(source->Pitch(), motor->PitchAt(20.0f, c.effort), 0.01f) << c.stick;
    }
    // Compares the two ends at the same speed, so the difference comes from the throttle alone.
    EXPECT_GT(motor->VolumeAt(20.0f, 1.0f), 2.5f * motor->VolumeAt(20.0f, 0.0f))
        << "full throttle is heard well over idle";
    EXPECT_GT(motor->PitchAt(20.0f, 1.0f), motor->PitchAt(20.0f, 0.0f) + 0.3f);
}

}  // namespace
}  // namespace game::testing
