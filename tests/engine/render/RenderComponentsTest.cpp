// The renderer's components as scenes hold them: read from JSON, found without searching the
// world, and kept with their data in a headless run.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformModule.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "tests/support/TestEngine.h"

namespace engine {
namespace {

// Exercises the render components inside a test engine without a window: their JSON readers, the
// lists and lookups that track which of them are enabled, and a few frames that must draw nothing.
// Components are made through GameObject and AddComponent, so a TestEngine has to stand before the
// first object is created. The type registry supplies a reader by type name, which fills a
// component already on its object. The lookups for renderers, lights and settings are static and
// shared by the whole world, so each test that uses them builds its own engine. Materials and
// shaders are tried on their own, with no engine at all.
TEST(RenderComponents, ReadTheirFieldsFromJson) {
    testing::TestEngine engine;
    GameObject& object = GameObject::Create("Thing");
    auto& renderer = object.AddComponent<MeshRenderer>();
    auto& filter = object.AddComponent<MeshFilter>();
    auto& light = object.AddComponent<Light>();
    auto& settings = object.AddComponent<RenderSettings>();
    JsonReadContext context;
    TypeRegistry::Find("MeshRenderer")
        ->read(renderer, nlohmann::json::parse(R"({"material": {"color": [1, 0, 0, 0.5],
               "texture": "Textures/Grid", "tiling": [4, 2], "lit": false}})"),
               context);
    TypeRegistry::Find("MeshFilter")
        ->read(filter, nlohmann::json::parse(R"({"primitive": "Cone"})"), context);
    TypeRegistry::Find("Light")->read(light, nlohmann::json::parse(R"({"intensity": 0.5})"),
                                      context);
    TypeRegistry::Find("RenderSettings")
        ->read(settings, nlohmann::json::parse(R"({"fog": true, "fogEndDistance": 42})"), context);
    EXPECT_EQ(renderer.material.color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(renderer.material.texture, "Textures/Grid");
    EXPECT_EQ(renderer.material.tiling, glm::vec2(4, 2));
    EXPECT_FALSE(renderer.material.lit);
    EXPECT_EQ(filter.primitive, PrimitiveType::Cone);
    EXPECT_FLOAT_EQ(light.intensity, 0.5f);
    EXPECT_TRUE(settings.fog);
    EXPECT_FLOAT_EQ(settings.fogEndDistance, 42.0f);
    EXPECT_FLOAT_EQ(settings.fogStartDistance, 50.0f) << "absent keys keep their defaults";
    // The renderer was added before the filter, so the lookup must also find a sibling that
    // arrives later.
    EXPECT_EQ(renderer.Filter(), &filter);
}

TEST(RenderComponents, EnabledListsFollowEnablingAndActivation) {
    testing::TestEngine engine;
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    auto& first = a.AddComponent<MeshRenderer>();
    auto& second = b.AddComponent<MeshRenderer>();
    auto& sun = a.AddComponent<Light>();
    auto& otherSun = b.AddComponent<Light>();
    // Asserted rather than expected, because the list is indexed further down.
    ASSERT_EQ(MeshRenderer::AllEnabled().size(), 2u);
    first.SetEnabled(false);
    ASSERT_EQ(MeshRenderer::AllEnabled().size(), 1u);
    EXPECT_EQ(MeshRenderer::AllEnabled()[0], &second);
    EXPECT_EQ(Light::Main(), &sun);
    // The light itself stays enabled here; only its object goes inactive, and that alone must pass
    // the role to the light on the other object.
    a.SetActive(false);
    EXPECT_EQ(Light::Main(), &otherSun) << "the first enabled light on an active object";

    // Read before any settings component exists, so this is the default value that must come back
    // once the component is disabled.
    const float defaultAmbient = RenderSettings::Current().ambientLight.x;
    auto& settings = b.AddComponent<RenderSettings>();
    settings.ambientLight = glm::vec4(0.9f);
    EXPECT_EQ(&RenderSettings::Current(), &settings);
    settings.SetEnabled(false);
    EXPECT_FLOAT_EQ(RenderSettings::Current().ambientLight.x, defaultAmbient)
        << "without settings the defaults apply";
    // One object is destroyed, while the other is already inactive with its renderer disabled, so
    // nothing may remain in the list or as main light. A frame runs before the check.
    engine->GetWorld().Destroy(b);
    engine.Frames(1);
    EXPECT_TRUE(MeshRenderer::AllEnabled().empty()) << "destroyed renderers leave the list";
    EXPECT_EQ(Light::Main(), nullptr);
}

TEST(RenderComponents, MaterialPropertiesAreNamedVectors) {
    Shader shader("", "void main() {}");
    Material material(&shader);
    EXPECT_EQ(material.GetShader(), &shader);
    EXPECT_FALSE(material.HasProperty("BlockCount"));
    EXPECT_EQ(material.GetVector("BlockCount"), glm::vec4(0.0f)) << "unknown names read zero";
    material.SetVector("BlockCount", {400, 225, 0, 0});
    material.SetVector("BlockSize", {1.0f / 400, 1.0f / 225, 0, 0});
    // The third call reuses a name, so four writes leave three properties: BlockCount, BlockSize
    // and Strength. The float counts as a property alongside the vectors.
    material.SetVector("BlockCount", {200, 112.5f, 0, 0});
    material.SetFloat("Strength", 0.5f);
    ASSERT_EQ(material.Properties().size(), 3u) << "setting a name again replaces its value";
    EXPECT_EQ(material.GetVector("BlockCount"), glm::vec4(200, 112.5f, 0, 0));
    EXPECT_FLOAT_EQ(material.GetFloat("Strength"), 0.5f);
    EXPECT_TRUE(shader.IsSupported());
    EXPECT_FALSE(Shader().IsSupported()) << "no fragment source, nothing to run";
}

TEST(RenderComponents, HeadlessRunsOpenNothingAndDrawNothing) {
    testing::TestEngine engine;
    auto* platform = engine->Module<PlatformModule>();
    auto* renderer = engine->Module<RenderModule>();
    ASSERT_NE(platform, nullptr);
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(platform->HasWindow());
    EXPECT_FALSE(renderer->IsDrawing());
    // A camera, a mesh and a renderer on one object give the frame something to draw, so a count
    // of zero comes from running headless and not from an empty scene.
    GameObject& object = GameObject::Create("Camera");
    object.AddComponent<Camera>();
    object.AddComponent<MeshFilter>().primitive = PrimitiveType::Sphere;
    object.AddComponent<MeshRenderer>();
    engine.Frames(3);
    EXPECT_EQ(renderer->DrawCallsLastFrame(), 0);
    EXPECT_FALSE(renderer->WriteScreenshot("never.png")) << "no frame to photograph";
    // Checked apart from the return value: a failed screenshot must not leave a file behind
    // either.
    EXPECT_FALSE(std::filesystem::exists("never.png"));
}

}  // namespace
}  // namespace engine
