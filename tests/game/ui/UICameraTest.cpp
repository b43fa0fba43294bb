// The UI camera following the strike drone: its viewport in the 4:3 mode and its pixelation
// effect, and that it follows nothing in the menu scene.

#include "game/ui/UICamera.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/scene/Instantiate.h"
#include "game/services/DroneSetupService.h"
#include "tests/game/support/GameServicesRun.h"
#include "tests/game/support/GameTestEngine.h"
#include "tests/game/support/StandInDroneSpawnerService.h"

namespace game {
namespace {

// The UI camera's object as the template has it, with a pixelation effect beside the camera.
struct UICameraObject {
    UICameraObject() {
        // The members are plain pointers that own nothing: the struct has no destructor, so a test
        // that wants the object gone must call engine::Destroy itself.
        object = &engine::GameObject::Create("UICamera");
        camera = &object->AddComponent<engine::Camera>();
        // This rect is the baseline: the camera must come back to it when the drone is gone, and
        // must keep it throughout in the menu scene.
        camera->rect = {0.0f, 0.1f, 1.0f, 0.8f};
        effect = &object->AddComponent<engine::ImageEffect>();
        // Added last, when the camera and the effect are already on the object. The tests read
        // GetCamera() right after construction, with no frame stepped in between.
        uiCamera = &object->AddComponent<UICamera>();
    }

    engine::GameObject* object;
    engine::Camera* camera;
    engine::ImageEffect* effect;
    UICamera* uiCamera;
};

TEST(UICamera, FollowsTheStrikeDroneWithTheViewportAndPixelationOfTheSetUp) {
    testing::GameTestEngine engine;
    testing::GameServicesRun run(engine);
    auto& setup = run.Add<IDroneSetupService>(std::make_unique<DroneSetupService>());
    auto& spawner =
        run.Add<IDroneSpawnerService>(std::make_unique<testing::StandInDroneSpawnerService>());
    run.Setup();

    const glm::vec4 full{0.0f, 0.1f, 1.0f, 0.8f};
    // Three quarters of the full width, centred: (1 - 0.75) / 2 = 0.125 on each side. The vertical
    // offset 0.1 and height 0.8 stay as they were.
    const glm::vec4 narrow{0.125f, 0.1f, 0.75f, 0.8f};
    struct Case {
        SetupBool camera4by3;
        SetupBool pixelation;
        glm::vec4 flying;
        bool effectFlying;
    };
    // All four combinations, so a switch that moved the other one's result would fail a row.
    const Case cases[] = {
        {SetupBool::On, SetupBool::Off, narrow, false},
        {SetupBool::Off, SetupBool::On, full, true},
        {SetupBool::On, SetupBool::On, narrow, true},
        {SetupBool::Off, SetupBool::Off, full, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("4:3 ") + (c.camera4by3 == SetupBool::On ? "on" : "off") +
                     ", pixelation " + (c.pixelation == SetupBool::On ? "on" : "off"));
        // The order differs from Case: pixelation comes first here, then 4:3. The settings are in
        // place before the camera object exists and before the drone spawns.
        setup.SetVisualSettings(c.pixelation, c.camera4by3, SetupBool::Off);
        UICameraObject ui;
        EXPECT_EQ(ui.uiCamera->GetCamera(), ui.camera);
        EXPECT_FALSE(ui.effect->IsEnabled()) << "off until a strike drone flies";

        spawner.SpawnStrikeDrone();
        EXPECT_EQ(ui.camera->rect, c.flying);
        EXPECT_EQ(ui.effect->IsEnabled(), c.effectFlying);

        spawner.DestroyStrikeDrone({0.0f, 0.0f, 0.0f}, EnemyId::None);
        EXPECT_EQ(ui.camera->rect, full);
        EXPECT_FALSE(ui.effect->IsEnabled());

        // The spawner outlives each pass, so a subscription left behind would still be counted
        // here. The count is read only after a step has followed Destroy.
        engine::Destroy(*ui.object);
        engine->Step(0.02f);
        EXPECT_EQ(spawner.OnStrikeDroneSpawned().SubscriberCount(), 0u)
            << "a destroyed UI camera unsubscribes";
    }
}

TEST(UICamera, InTheMenuSceneFollowsNothing) {
    testing::GameTestEngine engine;
    // The scene is loaded before the UI camera is made, because the camera's subscription is
    // checked right after its construction.
    ASSERT_TRUE(engine->Scenes().LoadScene("Menu"));
    testing::GameServicesRun run(engine);
    auto& setup = run.Add<IDroneSetupService>(std::make_unique<DroneSetupService>());
    auto& spawner =
        run.Add<IDroneSpawnerService>(std::make_unique<testing::StandInDroneSpawnerService>());
    run.Setup();
    // Both switches are on, so a camera that did follow the drone would show it twice: a rect
    // narrowed to 0.75 and an enabled effect.
    setup.SetVisualSettings(SetupBool::On, SetupBool::On, SetupBool::Off);

    UICameraObject ui;
    EXPECT_EQ(spawner.OnStrikeDroneSpawned().SubscriberCount(), 0u);
    spawner.SpawnStrikeDrone();
    EXPECT_EQ(ui.camera->rect, (glm::vec4{0.0f, 0.1f, 1.0f, 0.8f}));
    EXPECT_FALSE(ui.effect->IsEnabled());
}

}  // namespace
}  // namespace game
