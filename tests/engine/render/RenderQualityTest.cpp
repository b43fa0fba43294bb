// The quality presets as the renderer reads them: a preset is written into the settings enabled
// now and into those enabled later, over what the scene authored; without a scene the defaults
// carry it; emitters send fewer particles on Low, and a burst never goes missing.

#include "engine/render/RenderQuality.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/TestEngine.h"

namespace engine {
namespace {

// Puts Medium back, so no other test runs on another preset.
struct PresetGuard {
    // Runs on leaving the scope, also when a failed assertion returns early. The tests declare the
    // guard after the engine, so it is destroyed first and the preset is put back while the engine
    // still exists.
    ~PresetGuard() { RenderQuality::Apply(QualityLevel::Medium); }
};

// Compares the presets with each other instead of with fixed numbers, so they can be retuned as
// long as their order holds. Medium and High may share a particle scale, as both may already send
// the full count.
TEST(RenderQuality, PresetsRankFromLowToHighAndOnlyLowKeepsTheGroundUnshadowed) {
    const RenderQuality low = RenderQuality::Of(QualityLevel::Low);
    const RenderQuality medium = RenderQuality::Of(QualityLevel::Medium);
    const RenderQuality high = RenderQuality::Of(QualityLevel::High);
    EXPECT_LT(low.shadowResolution, medium.shadowResolution);
    EXPECT_LT(medium.shadowResolution, high.shadowResolution);
    EXPECT_LT(low.shadowDistance, medium.shadowDistance);
    EXPECT_LT(medium.shadowDistance, high.shadowDistance);
    EXPECT_LT(low.terrainLodScale, medium.terrainLodScale);
    EXPECT_LT(medium.terrainLodScale, high.terrainLodScale);
    EXPECT_LT(low.particleScale, medium.particleScale);
    EXPECT_LE(medium.particleScale, high.particleScale);
    EXPECT_LE(high.particleScale, 1.0f) << "the pools are authored for the full count";
    EXPECT_LT(low.vegetationDensity, medium.vegetationDensity);
    EXPECT_LT(medium.vegetationDensity, high.vegetationDensity);
    EXPECT_LE(high.vegetationDensity, 1.0f);
    EXPECT_FALSE(low.terrainShadows);
    EXPECT_TRUE(medium.terrainShadows);
    EXPECT_TRUE(high.terrainShadows);
}

TEST(RenderQuality, APresetReachesSettingsEnabledBeforeAndAfterAndTheDefaults) {
    testing::TestEngine engine;
    PresetGuard guard;
    // The chosen preset outlives a single engine, so this holds only while tests that change it
    // put Medium back.
    EXPECT_EQ(RenderQuality::Current(), QualityLevel::Medium) << "Medium until one is chosen";
    EXPECT_EQ(RenderSettings::Current().shadowResolution,
              RenderQuality::Of(QualityLevel::Medium).shadowResolution);

    RenderQuality::Apply(QualityLevel::Low);
    const RenderQuality low = RenderQuality::Of(QualityLevel::Low);
    EXPECT_EQ(RenderSettings::Current().shadowResolution, low.shadowResolution)
        << "with no scene settings the defaults carry the preset";
    EXPECT_FALSE(RenderSettings::Current().terrainShadows);

    // A scene's own values for the preset's fields give way to the preset when it enables.
    auto& scene = GameObject::Create("Air").AddComponent<RenderSettings>();
    // The component was added while Low was in force, so the values below must have been written
    // as it was enabled, with no further Apply.
    EXPECT_EQ(&RenderSettings::Current(), &scene);
    EXPECT_EQ(scene.shadowResolution, low.shadowResolution);
    EXPECT_FLOAT_EQ(scene.shadowDistance, low.shadowDistance);
    EXPECT_FLOAT_EQ(scene.terrainLodScale, low.terrainLodScale);
    EXPECT_FLOAT_EQ(scene.particleScale, low.particleScale);
    EXPECT_FLOAT_EQ(scene.vegetationDensity, low.vegetationDensity);
    // Set by the scene before the next preset is applied, to show that Apply writes its own fields
    // and leaves this one alone.
    scene.fogEndDistance = 900.0f;

    RenderQuality::Apply(QualityLevel::High);
    const RenderQuality high = RenderQuality::Of(QualityLevel::High);
    EXPECT_EQ(RenderQuality::Current(), QualityLevel::High);
    EXPECT_EQ(scene.shadowResolution, high.shadowResolution) << "changed while enabled";
    EXPECT_FLOAT_EQ(scene.shadowDistance, high.shadowDistance);
    EXPECT_TRUE(scene.terrainShadows);
    EXPECT_FLOAT_EQ(scene.vegetationDensity, high.vegetationDensity);
    EXPECT_FLOAT_EQ(scene.fogEndDistance, 900.0f) << "fields outside the preset stay the scene's";
}

TEST(RenderQuality, LowThinsRatesAndBurstsButKeepsOneOfEachBurst) {
    // Each row uses either a rate or a burst and leaves the other at zero, so the count comes from
    // one source.
    struct Case {
        QualityLevel level;
        float rate;
        int burst;
        int expected;  // after one second
    };
    // Low expects half of Medium: 40 a second becomes 20, and a burst of 12 becomes 6. Half of a
    // burst of 1 would be 0.5, and that row expects 1.
    const Case cases[] = {
        {QualityLevel::Medium, 40.0f, 0, 40}, {QualityLevel::Low, 40.0f, 0, 20},
        {QualityLevel::Medium, 0.0f, 12, 12}, {QualityLevel::Low, 0.0f, 12, 6},
        {QualityLevel::Low, 0.0f, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << EnumToString(c.level) << " rate " << c.rate << " burst " << c.burst);
        // Engine and guard are made anew for each row, so no particles or preset carry over from
        // the row before.
        testing::TestEngine engine;
        PresetGuard guard;
        RenderQuality::Apply(c.level);
        GameObject& object = GameObject::Create("Emitter");
        auto& system = object.AddComponent<ParticleSystem>();
        // Well above the largest expected count of 40, so the pool never limits the result.
        system.settings.capacity = 256;
        system.settings.rate = c.rate;
        // Particles live 100 seconds and the run lasts one, so none dies and the number alive
        // equals the number emitted.
        system.settings.lifetime = {100.0f, 100.0f};
        system.settings.loop = false;
        // Longer than the one second simulated, so emission does not end early.
        system.settings.duration = 2.0f;
        if (c.burst > 0) {
            system.settings.bursts = {{0.0f, c.burst}};
        }
        system.Awake();
        // 64 frames of 1/64 second make exactly one second. The step is a power of two, so adding
        // it up brings no rounding error.
        for (int frame = 0; frame < 64; ++frame) {
            engine.Frames(1, 1.0f / 64.0f);
        }
        EXPECT_NEAR(static_cast<double>(system.Particles().size()), static_cast<double>(c.expected),
                    1.0);
    }
}

}  // namespace
}  // namespace engine
