// A model loaded from a glTF file, drawn on the offscreen driver from behind and a little
// above: its parts in their colours (vertex colours, texture, blended glass), its front-left
// wheel on the picture's left, and a missing model's magenta box beside it; and what the
// renderer counted drawing it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Model.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/runtime/Engine.h"
#include "tests/pictures/support/Picture.h"
#include "tests/pictures/support/PictureGame.h"
#include "tests/support/TempDir.h"

namespace game::pictures {
namespace {

engine::GameObject& ShowModel(const std::string& path, glm::vec3 position) {
    engine::GameObject& object = engine::GameObject::Create(path);
    object.SetActive(false);
    object.AddComponent<engine::Model>().model = path;
    object.GetTransform().SetPosition(position);
    object.SetActive(true);
    return object;
}

struct Spread {
    int count = 0;
    double meanX = 0.0;
};

template <class Test>
Spread Find(const Picture& picture, Test test) {
    Spread s;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (test(picture.At(x, y))) {
                ++s.count;
                s.meanX += x;
            }
        }
    }
    s.meanX = s.count > 0 ? s.meanX / s.count : 0.0;
    return s;
}

TEST(ModelPictures, ARoverFromBehindShowsItsLeftWheelOnTheLeft) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::testing::TempDir scratch;
    engine::EngineOptions options;
    options.headless = false;
    options.echoLog = false;
    options.mute = true;
    options.dataDir = scratch.Path() / "data";
    options.assetsDir = std::filesystem::path(SORTIE_TEST_DATA) / "assets";
    options.width = kWidth;
    options.height = kHeight;
    options.screenshot = scratch.Path() / "exit.png";
    auto engine = std::make_unique<engine::Engine>(options);
    auto* render = engine->Module<engine::RenderModule>();
    ASSERT_TRUE(render != nullptr && render->IsDrawing());

    engine::GameObject& eye = engine::GameObject::Create("Camera");
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.backgroundColor = {0.55f, 0.6f, 0.65f, 1.0f};
    // Behind the rover (it faces +z), 3 m up, looking down at it.
    eye.GetTransform().SetPosition({0.0f, 3.0f, -3.6f});
    eye.GetTransform().SetEulerAngles({38.0f, 0.0f, 0.0f});
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.AddComponent<engine::Light>();
    sun.GetTransform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    // Without the sun's shadow pass, so that each part is one draw.
    engine::GameObject::Create("Settings").AddComponent<engine::RenderSettings>().shadows = false;
    ShowModel("Models/Test/Rover", {0.0f, 0.0f, 0.0f});
    ShowModel("Models/Test/Absent", {2.6f, 0.0f, 1.0f});
    for (int i = 0; i < 3; ++i) {
        engine->Step(1.0f / 60.0f);
    }
    // Six parts of the rover and the placeholder, twelve triangles each; one textured.
    const engine::RenderStats stats = render->StatsLastFrame();
    EXPECT_EQ(stats.drawCalls, 7);
    EXPECT_EQ(stats.vertexArrayBinds, 7);
    EXPECT_EQ(stats.triangles, 7 * 12);
    EXPECT_EQ(stats.textureBinds, 1);
    EXPECT_GE(stats.programBinds, 3) << "lit, lit and textured, unlit";
    EXPECT_LE(stats.programBinds, 7) << "at most one per draw";
    const std::filesystem::path file = PictureGame::Folder() / "model-rover.png";
    ASSERT_TRUE(render->WriteScreenshot(file));
    const Picture picture = Picture::Load(file);
    ASSERT_EQ(picture.Width(), kWidth);
    const double middle = kWidth / 2.0;

    const Spread green =
        Find(picture, [](const Rgb& c) { return c.g > 90 && c.g > c.r * 2 && c.g > c.b * 2; });
    EXPECT_GT(green.count, 500) << "the green (vertex-coloured) wheel shows";
    EXPECT_LT(green.meanX, middle - 50) << "the front-left wheel is on the left seen from behind";
    const Spread red =
        Find(picture, [](const Rgb& c) { return c.r > 100 && c.r > c.g * 2 && c.r > c.b * 2; });
    EXPECT_GT(red.count, 20000) << "the red body";
    EXPECT_NEAR(red.meanX, middle, 80) << "centred";
    const Spread magenta =
        Find(picture, [](const Rgb& c) { return c.r > 200 && c.b > 200 && c.g < 60; });
    EXPECT_GT(magenta.count, 2000) << "the missing model's box";
    EXPECT_GT(magenta.meanX, middle + 150) << "on the right, where it was put";
    const Spread black =
        Find(picture, [](const Rgb& c) { return c.r < 90 && c.g < 90 && c.b < 90; });
    const Spread white =
        Find(picture, [](const Rgb& c) { return c.r > 200 && c.g > 200 && c.b > 200; });
    // Filtered in linear light, the magnified dark squares shrink to their middles.
    EXPECT_GT(black.count, 40) << "the turret's checker texture: dark squares";
    EXPECT_GT(white.count, 200) << "and light ones";
    engine.reset();
}

}  // namespace
}  // namespace game::pictures
