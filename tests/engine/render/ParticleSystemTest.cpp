// Particle emitters as the game uses them, headless: the pool stays the size it was made and a
// full one gives way to its oldest particles, emission follows the rate, the bursts and the
// distance travelled, the same seed gives the same particles, and emitters end with their
// objects.

#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Instantiate.h"
#include "tests/support/TestEngine.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// No rate and a lifetime far beyond any run here, so unless a test changes these settings,
// particles come only from Emit or bursts and none dies on its own while they are counted.
ParticleSettings Quiet(int capacity) {
    ParticleSettings s;
    s.capacity = capacity;
    s.rate = 0.0f;
    s.lifetime = {100.0f, 100.0f};
    return s;
}

// Awake runs twice on the component, first with default settings and then with the given ones. The
// returned reference belongs to the object, so it is good only as long as that object lives.
ParticleSystem& Emitter(const ParticleSettings& settings, const char* name = "Emitter") {
    GameObject& object = GameObject::Create(name);
    auto& system = object.AddComponent<ParticleSystem>();
    system.settings = settings;
    system.Awake();  // the pool follows the settings given after AddComponent's own Awake
    return system;
}

TEST(ParticleSystem, FullPoolGivesWayToItsOldestParticlesAndNeverGrows) {
    testing::TestEngine engine;
    ParticleSystem& system = Emitter(Quiet(8));
    // Taken before the first particle exists, so the comparison at the end covers the filling of
    // the pool as well as its overflow.
    const Particle* storage = system.Particles().data();
    for (int i = 0; i < 8; ++i) {
        system.Emit(1);
        engine.Frames(1, kFrame);  // particle i is now 8 - i frames old
    }
    ASSERT_EQ(system.Particles().size(), 8u);
    system.Emit(3);

    std::vector<float> ages;
    for (const Particle& p : system.Particles()) {
        ages.push_back(p.age);
    }
    // Sorting makes the checks independent of where in the pool a new particle lands. Before the
    // last Emit the ages were 1 to 8 frames; the three oldest, 6 to 8, are replaced by three of
    // age 0, leaving 0, 0, 0, 1, 2, 3, 4, 5.
    std::sort(ages.begin(), ages.end());
    EXPECT_EQ(system.Particles().size(), 8u) << "a full pool does not grow";
    EXPECT_EQ(system.Capacity(), 8);
    EXPECT_EQ(system.Particles().data(), storage) << "the pool is never reallocated";
    EXPECT_FLOAT_EQ(ages[0], 0.0f);
    EXPECT_FLOAT_EQ(ages[2], 0.0f);
    EXPECT_NEAR(ages[3], kFrame, 1e-5f) << "the three oldest gave way, the youngest stayed";
    EXPECT_NEAR(ages[7], 5 * kFrame, 1e-5f);
}

TEST(ParticleSystem, DeadParticlesReturnToThePool) {
    testing::TestEngine engine;
    ParticleSettings settings = Quiet(4);
    settings.lifetime = {0.1f, 0.1f};
    ParticleSystem& system = Emitter(settings);
    system.Emit(4);
    // Twelve frames are 0.2 s, twice the lifetime, so rounding in the summed ages cannot keep a
    // particle alive.
    engine.Frames(12, kFrame);
    EXPECT_TRUE(system.Particles().empty()) << "every particle lived out its 0.1 s";
    // Filling the pool to its full capacity again shows that all four places were given back.
    system.Emit(4);
    EXPECT_EQ(system.Particles().size(), 4u);
    EXPECT_EQ(system.Capacity(), 4);
}

// One way of emitting per row, the others set to zero or left empty, so a wrong count points at a
// single source.
struct EmissionCase {
    const char* name;
    float rate;
    float ratePerMetre;
    // Emission by distance stops below this speed: the creeping emitter moves at 0.2 m/s against a
    // limit of 0.5 and must emit nothing.
    float minSpeed;
    glm::vec3 velocity;  // of the emitter, m/s
    std::vector<ParticleBurst> bursts;
    bool loop;
    std::size_t expected;  // after one second
};

TEST(ParticleSystem, EmitsByRateBurstsAndDistanceTravelled) {
    const std::vector<EmissionCase> cases = {
        {"rate", 30.0f, 0.0f, 0.0f, {0, 0, 0}, {}, true, 30},
        {"burst at start, one cycle", 0.0f, 0.0f, 0.0f, {0, 0, 0}, {{0.0f, 12}}, false, 12},
        {"burst each half-second cycle", 0.0f, 0.0f, 0.0f, {0, 0, 0}, {{0.0f, 5}}, true, 10},
        {"per metre while moving", 0.0f, 2.0f, 0.5f, {5, 0, 0}, {}, true, 10},
        {"per metre standing still", 0.0f, 2.0f, 0.5f, {0, 0, 0}, {}, true, 0},
        {"per metre creeping under the speed", 0.0f, 2.0f, 0.5f, {0.2f, 0, 0}, {}, true, 0},
    };
    for (const EmissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets an engine of its own, so no emitter or clock is carried over from the row
        // before.
        testing::TestEngine engine;
        ParticleSettings settings = Quiet(256);
        settings.rate = c.rate;
        settings.ratePerMetre = c.ratePerMetre;
        settings.minSpeed = c.minSpeed;
        settings.bursts = c.bursts;
        settings.loop = c.loop;
        // Burst rows use half-second cycles. Looping, the burst of 5 at time 0 comes twice in the
        // second and gives 10; without looping, the burst of 12 comes once.
        settings.duration = c.bursts.empty() ? 1.0f : 0.5f;
        ParticleSystem& system = Emitter(settings);
        Transform& transform = system.GetTransform();
        // 60 frames of 1/64 s (exact in binary) and one more to take the last step's emission.
        for (int frame = 0; frame < 64; ++frame) {
            // The emitter is moved before each frame, so every update sees a step of velocity /
            // 64. At 5 m/s the 64 steps add up to 5 m, and 2 particles per metre give 10.
            transform.SetPosition(transform.GetPosition() + c.velocity / 64.0f);
            engine.Frames(1, 1.0f / 64.0f);
        }
        // One particle either way is allowed, because an emission due right at the end of the
        // second may fall on either side of it.
        EXPECT_NEAR(static_cast<double>(system.Particles().size()), static_cast<double>(c.expected),
                    1.0);
    }
}

TEST(ParticleSystem, GravityPullsAndDragSlowsOnTheGameClock) {
    testing::TestEngine engine;
    ParticleSettings settings = Quiet(2);
    // Equal ends of the range and a cone of zero degrees leave nothing to chance, so the starting
    // velocity is exactly 10 along x.
    settings.speed = {10.0f, 10.0f};
    settings.coneAngle = 0.0f;
    settings.direction = {1, 0, 0};
    settings.gravity = {0, -10, 0};
    settings.drag = 1.0f;
    ParticleSystem& system = Emitter(settings);
    system.Emit(1);
    engine.Frames(60, kFrame);
    const Particle& p = system.Particles()[0];
    EXPECT_NEAR(p.velocity.x, 10.0f * std::exp(-1.0f), 0.05f) << "drag: e^-1 of the speed left";
    EXPECT_LT(p.velocity.y, -5.0f) << "gravity pulled it down";
    // With drag 1 the distance after one second is 10 * (1 - e^-1), about 6.32. The bounds leave
    // room for the error of stepping frame by frame but exclude the 10 of a flight without drag.
    EXPECT_GT(p.position.x, 5.5f);
    EXPECT_LT(p.position.x, 6.6f);
}

// Positions after two seconds of a busy emitter, in an engine of its own.
std::vector<Particle> Play(std::uint32_t seed) {
    testing::TestEngine engine;
    ParticleSettings settings;
    settings.capacity = 200;
    // At most 80 * 1.5 = 120 particles are alive at once, under the capacity of 200, so the pool
    // never has to push any out.
    settings.rate = 80.0f;
    // Wide ranges for lifetime, speed, direction and place of birth make the seed show in many
    // values, not in just one.
    settings.lifetime = {0.5f, 1.5f};
    settings.speed = {1.0f, 6.0f};
    settings.coneAngle = 60.0f;
    settings.spawnRadius = 0.5f;
    settings.gravity = {0, -3, 0};
    settings.drag = 0.4f;
    settings.seed = seed;
    ParticleSystem& system = Emitter(settings);
    system.GetTransform().SetPosition({3, 1, -2});
    engine.Frames(120, kFrame);
    // Copies the particles out, because the pool goes away with the engine when this function
    // returns.
    return {system.Particles().begin(), system.Particles().end()};
}

TEST(ParticleSystem, SameSeedAndPlayGiveTheSameParticlesBitForBit) {
    const std::vector<Particle> first = Play(7);
    const std::vector<Particle> again = Play(7);
    const std::vector<Particle> other = Play(8);
    // Two empty runs would count as equal, so there must be something to compare.
    ASSERT_FALSE(first.empty());
    // The byte comparison reads first.size() particles from both vectors, so their lengths have to
    // match before it runs.
    ASSERT_EQ(first.size(), again.size());
    // Comparing the raw bytes allows no tolerance and also takes in fields added to Particle
    // later; any padding between fields would count too.
    EXPECT_EQ(std::memcmp(first.data(), again.data(), first.size() * sizeof(Particle)), 0)
        << "a replay sees the very same particles";
    ASSERT_FALSE(other.empty());
    EXPECT_NE(first[0].position, other[0].position) << "another seed, other particles";
}

TEST(ParticleSystem, ReadsItsSettingsFromJson) {
    testing::TestEngine engine;
    GameObject& object = GameObject::Create("Fire");
    auto& system = object.AddComponent<ParticleSystem>();
    JsonReadContext context;
    // Goes through the registry entry by type name, the reader that fills a component from JSON,
    // rather than setting fields directly. The settings lie in an object of their own while
    // playOnAwake sits beside it, and the blend mode is given by name.
    TypeRegistry::Find("ParticleSystem")
        ->read(system, nlohmann::json::parse(R"({"playOnAwake": false, "settings": {
               "capacity": 48, "rate": 0, "loop": false, "duration": 2,
               "bursts": [{"time": 0, "count": 20}, {"time": 0.5, "count": 6}],
               "lifetime": [1, 2], "coneAngle": 180, "gravity": [0, 2, 0], "drag": 0.7,
               "startSize": [0.5, 1], "endSize": 3, "startColor": [1, 0.8, 0.3, 1],
               "blend": "Additive", "texture": "Textures/Particles/Fire", "seed": 9}})"),
               context);
    const ParticleSettings& s = system.settings;
    EXPECT_FALSE(system.playOnAwake);
    EXPECT_EQ(s.capacity, 48);
    EXPECT_FALSE(s.loop);
    ASSERT_EQ(s.bursts.size(), 2u);
    EXPECT_FLOAT_EQ(s.bursts[1].time, 0.5f);
    EXPECT_EQ(s.bursts[1].count, 6);
    EXPECT_EQ(s.lifetime, glm::vec2(1, 2));
    EXPECT_EQ(s.gravity, glm::vec3(0, 2, 0));
    EXPECT_FLOAT_EQ(s.drag, 0.7f);
    EXPECT_FLOAT_EQ(s.endSize, 3.0f);
    EXPECT_EQ(s.startColor, glm::vec4(1, 0.8f, 0.3f, 1));
    EXPECT_EQ(s.blend, ParticleBlend::Additive);
    EXPECT_EQ(s.texture, "Textures/Particles/Fire");
    EXPECT_EQ(s.seed, 9u);
    // The JSON leaves out speed on purpose; reading must not reset it.
    EXPECT_EQ(s.speed, glm::vec2(1, 2)) << "absent keys keep their defaults";
}

TEST(ParticleSystem, EmittersEndWithTheirObjects) {
    testing::TestEngine engine;
    ParticleSettings settings = Quiet(16);
    settings.rate = 30.0f;
    ParticleSystem& kept = Emitter(settings, "Kept");
    ParticleSystem& doomed = Emitter(settings, "Doomed");
    engine.Frames(10, kFrame);
    ASSERT_EQ(ParticleSystem::AllEnabled().size(), 2u);
    Destroy(doomed.GetGameObject());
    // The list is checked after a frame has passed, by which time the destroyed object must have
    // left it.
    engine.Frames(1, kFrame);
    ASSERT_EQ(ParticleSystem::AllEnabled().size(), 1u) << "the renderer no longer sees it";
    EXPECT_EQ(ParticleSystem::AllEnabled()[0], &kept);
    // Hiding, unlike destroying, is expected to take effect at once, so no frame runs before the
    // next check.
    kept.GetGameObject().SetActive(false);
    EXPECT_TRUE(ParticleSystem::AllEnabled().empty()) << "a hidden emitter is not drawn";
}

TEST(ParticleEffect, RemovesItsObjectOnceEveryEmitterBelowHasFinished) {
    testing::TestEngine engine;
    GameObject& root = GameObject::Create("Explosion");
    root.AddComponent<ParticleEffect>();
    // Adds one emitter below the root that fires five particles at time 0 and has finished
    // emitting after 0.1 s, so its end depends only on the lifetime given. Awake is called again
    // so that the system starts over with these settings.
    const auto child = [&root](float lifetime) {
        GameObject& part = GameObject::Create("Part");
        part.GetTransform().SetParent(&root.GetTransform(), false);
        auto& system = part.AddComponent<ParticleSystem>();
        system.settings.rate = 0.0f;
        system.settings.loop = false;
        system.settings.duration = 0.1f;
        system.settings.bursts = {{0.0f, 5}};
        system.settings.lifetime = {lifetime, lifetime};
        system.Awake();
    };
    child(0.3f);  // the flash
    child(1.0f);  // the smoke
    // A Ref reads as null once its object is destroyed, so the test can ask about the root after
    // it is gone; a plain reference would dangle.
    Ref<GameObject> alive(&root);
    // At 0.5 s the particles of 0.3 s are dead and those of 1 s are not, so an effect that waited
    // only for its first emitter would already be gone.
    engine.Frames(30, kFrame);  // half a second: the smoke is still up
    ASSERT_NE(alive.Get(), nullptr) << "kept while particles are in flight";
    // The total is now 90 frames, 1.5 s, well past the longer lifetime, which leaves time for the
    // removal itself.
    engine.Frames(60, kFrame);
    EXPECT_EQ(alive.Get(), nullptr) << "gone once the last particle died";
    EXPECT_TRUE(ParticleSystem::AllEnabled().empty());
}

}  // namespace
}  // namespace engine
