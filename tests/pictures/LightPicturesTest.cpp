// The sun, its shadows, the tone map and the sky, photographed in small staged scenes far from
// the menu: an offscreen camera draws each into its own texture, read back pixel by pixel.

#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTextures.h"
#include "engine/render/TerrainScatterGround.h"
#include "engine/render/Vegetation.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Terrain.h"
#include "tests/pictures/support/PictureGame.h"

namespace game::pictures {
namespace {

constexpr int kSide = 256;
// Far from anything the menu has, so only the staged objects are seen.
const glm::vec3 kStage(20000.0f, 0.0f, 20000.0f);

// A staged scene: its own sun, settings and camera, drawn into a texture of its own.
class Stage {
public:
    explicit Stage(PictureGame& pictures) : _pictures(pictures) {
        auto& sun = Keep(engine::GameObject::Create("Stage Sun"));
        _light = &sun.AddComponent<engine::Light>();
        _light->color = glm::vec4(1.0f);
        auto& air = Keep(engine::GameObject::Create("Stage Air"));
        _settings = &air.AddComponent<engine::RenderSettings>();
        _settings->fog = false;
        _settings->sky = false;
        // A small stage needs a small map: fine texels, so edges fall where the geometry puts them.
        _settings->shadowDistance = 30.0f;
        auto& eye = Keep(engine::GameObject::Create("Stage Camera"));
        _camera = &eye.AddComponent<engine::Camera>();
        _camera->backgroundColor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        _texture = engine::RenderTextures::Create();
        if (_texture != nullptr) {
            _texture->Resize(kSide, kSide);
            _camera->targetTexture = _texture.get();
        }
    }
    // The next stage starts empty.
    ~Stage() {
        _camera->targetTexture = nullptr;
        for (engine::GameObject* object : _objects) {
            engine::World::Current().Destroy(*object);
        }
        _pictures.Game().Frames(1);
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    engine::Light& Sun() { return *_light; }
    engine::RenderSettings& Settings() { return *_settings; }
    engine::Camera& Eye() { return *_camera; }

    engine::MeshRenderer& Add(engine::PrimitiveType shape, glm::vec3 position, glm::vec3 scale,
                              glm::vec4 color) {
        auto& object = Keep(engine::GameObject::Create("Stage Part"));
        object.GetTransform().SetPosition(kStage + position);
        object.GetTransform().SetLocalScale(scale);
        object.AddComponent<engine::MeshFilter>().primitive = shape;
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        renderer.material.color = color;
        return renderer;
    }

    // The sun shines along `direction`.
    void SunAlong(glm::vec3 direction) {
        _light->GetTransform().SetRotation(glm::quatLookAtLH(
            glm::normalize(direction),
            std::abs(direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0)));
    }

    // Draws two frames and keeps what the camera saw, also written as `<name>.png`.
    ::testing::AssertionResult Shoot(const std::string& name) {
        if (_texture == nullptr) {
            return ::testing::AssertionFailure() << "no render texture without a renderer";
        }
        _pictures.Game().Frames(2);
        _pixels.assign(static_cast<std::size_t>(kSide) * kSide * 4, 0);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(_texture->NativeTexture()));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, _pixels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        std::vector<std::uint8_t> flipped(_pixels.size());
        for (int y = 0; y < kSide; ++y) {
            std::copy_n(&_pixels[static_cast<std::size_t>(kSide - 1 - y) * kSide * 4], kSide * 4,
                        &flipped[static_cast<std::size_t>(y) * kSide * 4]);
        }
        const std::string file = (PictureGame::Folder() / (name + ".png")).string();
        stbi_write_png(file.c_str(), kSide, kSide, 4, flipped.data(), kSide * 4);
        return ::testing::AssertionSuccess();
    }

    // The pixel where a point of the stage is seen.
    Rgb At(glm::vec3 stagePoint) const {
        const glm::vec3 p = _camera->WorldToScreenPoint(kStage + stagePoint);
        return Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // x, y from the bottom-left, as the camera counts them.
    Rgb Pixel(int x, int y) const {
        x = std::clamp(x, 0, kSide - 1);
        y = std::clamp(y, 0, kSide - 1);
        const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * kSide + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Where a point of the stage lands on the picture.
    glm::vec3 Screen(glm::vec3 stagePoint) const {
        return _camera->WorldToScreenPoint(kStage + stagePoint);
    }

private:
    engine::GameObject& Keep(engine::GameObject& object) {
        _objects.push_back(&object);
        return object;
    }

    PictureGame& _pictures;
    std::vector<engine::GameObject*> _objects;
    engine::Light* _light = nullptr;
    engine::RenderSettings* _settings = nullptr;
    engine::Camera* _camera = nullptr;
    std::unique_ptr<engine::RenderTexture> _texture;
    std::vector<std::uint8_t> _pixels;
};

int Brightness(const Rgb& c) {
    return c.r + c.g + c.b;
}

class LightPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        _pictures = new PictureGame();
        ASSERT_TRUE(_pictures->Game().Boot());
    }
    static void TearDownTestSuite() {
        delete _pictures;
        _pictures = nullptr;
    }
    static inline PictureGame* _pictures = nullptr;
};

TEST_F(LightPictures, ABoxOnTheGroundCastsItsShadowAwayFromTheSun) {
    Stage stage(*_pictures);
    // 45 degrees up, from -x: a 2 m box throws a 2 m shadow towards +x.
    stage.SunAlong({1.0f, -1.0f, 0.0f});
    stage.Add(engine::PrimitiveType::Plane, {0, 0, 0}, {40, 1, 40}, {0.5f, 0.5f, 0.5f, 1});
    stage.Add(engine::PrimitiveType::Box, {0, 1, 0}, {2, 2, 2}, {0.5f, 0.5f, 0.5f, 1});
    stage.Eye().GetTransform().SetPosition(kStage + glm::vec3(0, 30, 0));
    stage.Eye().GetTransform().SetEulerAngles({90, 0, 0});
    stage.Eye().fieldOfView = 30.0f;
    ASSERT_TRUE(stage.Shoot("light-box-shadow"));

    const int lit = Brightness(stage.At({-2.5f, 0, 0}));
    struct Spot {
        glm::vec3 point;
        bool shadowed;
        const char* where;
    };
    const Spot spots[] = {
        {{1.5f, 0, 0}, true, "just past the box, away from the sun"},
        {{2.5f, 0, 0}, true, "near the shadow's far end (2 m of shadow at 45 degrees)"},
        {{1.8f, 0, 0.7f}, true, "inside the shadow, off its middle line"},
        {{4.0f, 0, 0}, false, "beyond the shadow's end"},
        {{-2.5f, 0, -2.5f}, false, "beside the box towards the sun"},
        {{0, 0, 2.5f}, false, "beside the box, across the sun"},
        {{0, 0, -2.5f}, false, "beside the box, across the sun the other way"},
    };
    for (const Spot& spot : spots) {
        const int here = Brightness(stage.At(spot.point));
        if (spot.shadowed) {
            EXPECT_LT(here, lit * 3 / 4) << spot.where << " lies in the shadow";
        } else {
            EXPECT_NEAR(here, lit, 12) << spot.where << " is lit as the open ground";
        }
    }
    // The box's top faces the sun at 45 degrees, as the ground does: no acne on it.
    EXPECT_NEAR(Brightness(stage.At({0.4f, 2.0f, 0.4f})), lit, 12) << "the lit top is clean";
}

TEST_F(LightPictures, AScatteredTreeCastsItsShadowAwayFromTheSun) {
    Stage stage(*_pictures);
    stage.SunAlong({1.0f, -1.0f, 0.0f});
    // All of it, whatever the quality preset thins.
    stage.Settings().vegetationDensity = 1.0f;
    // One conifer scattered on the flat ground at the middle of DevPolygon's terrain, which is
    // kept disabled so only the stage's plane is drawn under it.
    auto& field = engine::GameObject::Create("Stage Field");
    auto& terrain = field.AddComponent<engine::Terrain>();
    terrain.asset = "Terrain/DevPolygon_terrain";
    ASSERT_NE(terrain.Data(), nullptr);
    const float ground = terrain.HeightAt(0.0f, 0.0f);
    field.GetTransform().SetPosition(kStage - glm::vec3(0.0f, ground, 0.0f));
    terrain.SetEnabled(false);
    auto& vegetation = field.AddComponent<engine::Vegetation>();
    engine::VegetationRule tree;
    tree.model = "Models/Props/TreeConifer";
    tree.density = 400.0f;
    tree.spacing = 20.0f;
    tree.scale = {1.0f, 1.0f};
    tree.minWeight = 0.2f;
    tree.shadowDistance = 60.0f;
    // Whichever layer is painted there.
    const engine::TerrainScatterGround splat(terrain, engine::Resources::Current().Root());
    for (int layer = 0; layer < 4; ++layer) {
        if (splat.LayerWeight(layer, kStage.x, kStage.z) >
            splat.LayerWeight(tree.layer, kStage.x, kStage.z)) {
            tree.layer = layer;
        }
    }
    vegetation.rules = {tree};
    vegetation.extent = 1.0f;
    stage.Add(engine::PrimitiveType::Plane, {0, 0.01f, 0}, {40, 1, 40}, {0.5f, 0.5f, 0.5f, 1});
    stage.Eye().GetTransform().SetPosition(kStage + glm::vec3(0, 40, 0));
    stage.Eye().GetTransform().SetEulerAngles({90, 0, 0});
    stage.Eye().fieldOfView = 40.0f;
    const bool shot = stage.Shoot("light-tree-shadow");
    const auto kinds = vegetation.Kinds();
    const bool one = kinds.size() == 1 && kinds[0].instances.size() == 1;
    const glm::vec3 at = one ? kinds[0].instances[0].position - kStage : glm::vec3(0.0f);
    engine::World::Current().Destroy(field);
    ASSERT_TRUE(shot);
    ASSERT_TRUE(one) << "the square of 2 m should hold exactly one tree";

    const int lit = Brightness(stage.At(at + glm::vec3(-6.0f, 0, 0)));
    // 45 degrees from -x: the tiers between 3 and 7 m up throw their shadow 3 to 7 m to +x.
    EXPECT_LT(Brightness(stage.At(at + glm::vec3(5.0f, 0, 0))), lit * 3 / 4)
        << "the ground 5 m from the tree away from the sun lies in its shadow";
    EXPECT_NEAR(Brightness(stage.At(at + glm::vec3(0, 0, 5.0f))), lit, 12)
        << "the ground beside the tree, across the sun, is lit";
    EXPECT_NEAR(Brightness(stage.At(at + glm::vec3(13.0f, 0, 0))), lit, 12)
        << "the ground beyond the shadow's end is lit";
}

TEST_F(LightPictures, MidGreyUnderAKnownLightReadsTheToneMappedSrgbValue) {
    Stage stage(*_pictures);
    stage.SunAlong({0.0f, -1.0f, 0.0f});
    engine::RenderSettings& air = stage.Settings();
    air.ambientLight = glm::vec4(0, 0, 0, 1);
    air.groundAmbientLight = glm::vec4(0, 0, 0, 1);
    air.shadows = false;
    stage.Eye().GetTransform().SetPosition(kStage + glm::vec3(0, 10, 0));
    stage.Eye().GetTransform().SetEulerAngles({90, 0, 0});
    // Linear 0.18 grey in full sun, through the filmic curve and the sRGB encoding: 141 of 255.
    // Unlit colours skip the tone map: linear 0.2140 is sRGB 128, 0.5 is 188.
    struct Case {
        float grey;
        bool lit;
        float intensity;
        float exposure;
        int expected;
    };
    const Case cases[] = {
        {0.18f, true, 1.0f, 1.0f, 141},
        {0.18f, true, 0.5f, 2.0f, 141},  // half the light, twice the exposure
        {0.18f, true, 0.0f, 1.0f, 0},    // no sun, no ambient: black
        {0.2140f, false, 1.0f, 1.0f, 128},
        {0.5f, false, 0.0f, 1.0f, 188},
    };
    engine::MeshRenderer& ground =
        stage.Add(engine::PrimitiveType::Plane, {0, 0, 0}, {40, 1, 40}, {0.18f, 0.18f, 0.18f, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "grey " << c.grey << (c.lit ? " lit" : " unlit") << ", sun " << c.intensity
                     << ", exposure " << c.exposure);
        ground.material.color = glm::vec4(glm::vec3(c.grey), 1.0f);
        ground.material.lit = c.lit;
        stage.Sun().intensity = c.intensity;
        air.exposure = c.exposure;
        ASSERT_TRUE(stage.Shoot("light-grey"));
        const Rgb seen = stage.Pixel(kSide / 2, kSide / 2);
        EXPECT_NEAR(seen.r, c.expected, 3);
        EXPECT_EQ(seen.r, seen.g) << "grey stays grey";
        EXPECT_EQ(seen.g, seen.b) << "grey stays grey";
    }
}

TEST_F(LightPictures, TheSkysHorizonIsTheFogColourOfTheFarGround) {
    Stage stage(*_pictures);
    stage.SunAlong({0.3f, -0.5f, 1.0f});
    engine::RenderSettings& air = stage.Settings();
    air.fog = true;
    air.fogColor = glm::vec4(0.62f, 0.70f, 0.80f, 1.0f);
    air.fogStartDistance = 20.0f;
    air.fogEndDistance = 300.0f;
    air.sky = true;
    air.cloudCover = 0.6f;
    stage.Add(engine::PrimitiveType::Plane, {0, 0, 0}, {5000, 1, 5000}, {0.1f, 0.3f, 0.05f, 1});
    stage.Eye().GetTransform().SetPosition(kStage + glm::vec3(0, 20, 0));
    stage.Eye().GetTransform().SetEulerAngles({0, 0, 0});
    stage.Eye().farClipPlane = 1000.0f;
    stage.Eye().clearFlags = engine::CameraClearFlags::Sky;
    ASSERT_TRUE(stage.Shoot("light-horizon"));

    const Rgb fog{static_cast<int>(std::lround(0.62f * 255)),
                  static_cast<int>(std::lround(0.70f * 255)),
                  static_cast<int>(std::lround(0.80f * 255))};
    // The ground 600 m off, in full fog, and the far plane cutting it 1000 m off, just under
    // the horizon; the sky just above the horizon.
    const int horizon = static_cast<int>(stage.Screen({0, 20, 5000}).y);
    for (const int x : {20, kSide / 2, kSide - 20}) {
        const Rgb ground = stage.Pixel(x, horizon - 8);
        const Rgb sky = stage.Pixel(x, horizon + 1);
        EXPECT_TRUE(Near(ground, fog, 3)) << "the ground at the far plane is the fog colour, read "
                                          << ground.r << "," << ground.g << "," << ground.b;
        EXPECT_TRUE(Near(sky, fog, 3)) << "the sky at the horizon is the fog colour, read " << sky.r
                                       << "," << sky.g << "," << sky.b;
    }
    // Higher up the sky turns bluer, and the near ground is not fog.
    const Rgb high = stage.Pixel(kSide / 2, kSide - 4);
    EXPECT_FALSE(Near(high, fog, 10)) << "the sky above the haze is the sky's own colour";
    EXPECT_FALSE(Near(stage.Pixel(kSide / 2, 4), fog, 10)) << "the near ground shows itself";
}

}  // namespace
}  // namespace game::pictures
