// What a fight leaves to see, from the real templates: a warhead's blast brings fire, smoke and
// debris that end by themselves and a scorch mark on the ground (never on a vehicle, never in
// mid-air), shakes a camera that carries a shake only when near, and a struck propeller throws
// sparks; a wreck's fire shows only when the wreck does and ends with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "game/drones/CameraShake.h"
#include "game/drones/Explosive.h"
#include "game/drones/ScorchMark.h"
#include "game/enemies/AttachedEffect.h"
#include "tests/game/drones/StrikeDroneRig.h"

namespace game::testing {
namespace {

// Collects the components of one type whose objects are staying. An object already marked for
// destruction counts as gone, even if the world's search still returns it.
template <class T>
std::vector<T*> Live() {
    std::vector<T*> live;
    for (T* found : engine::World::Current().FindObjectsOfType<T>()) {
        if (!found->GetGameObject().IsDestroyPending()) {
            live.push_back(found);
        }
    }
    return live;
}

// Sums over every enabled system in the world, not over one effect, so a test reading this number
// must have nothing else emitting.
std::size_t ParticlesInFlight() {
    std::size_t count = 0;
    for (const engine::ParticleSystem* system : engine::ParticleSystem::AllEnabled()) {
        count += system->Particles().size();
    }
    return count;
}

// Spawns the warhead at the point with no rotation; glm::quat takes w first, so (1, 0, 0, 0) is
// the identity. A failed ASSERT leaves only this helper, and the calling test goes on.
void Blast(StrikeDroneRig& rig, const char* warhead, const glm::vec3& at) {
    const auto* prefab = engine::Resources::Current().LoadPrefab(warhead);
    ASSERT_NE(prefab, nullptr) << warhead;
    rig.Factory().Instantiate(*prefab, at, glm::quat(1, 0, 0, 0));
}

// Follows one blast through its stages: the effect is there after three steps, the warhead is gone
// but the effect remains after about 2 s, and all particle systems are gone after about 13 s.
TEST(BattleEffects, ABlastThrowsFireAndSmokeThatEndByThemselves) {
    StrikeDroneRig rig;
    rig.Ground(0.0f);
    Blast(rig, "Prefabs/Explosives/OG7", {0, 1.5f, 0});
    rig.Steps(3);
    ASSERT_EQ(Live<engine::ParticleEffect>().size(), 1u) << "the blast's fire and smoke";
    EXPECT_GT(ParticlesInFlight(), 50u);
    rig.Seconds(2.0);
    EXPECT_TRUE(Live<Explosive>().empty()) << "the bang is over";
    EXPECT_EQ(Live<engine::ParticleEffect>().size(), 1u) << "the smoke outlives the bang";
    rig.Seconds(11.0);
    EXPECT_TRUE(Live<engine::ParticleEffect>().empty()) << "the smoke has cleared";
    EXPECT_TRUE(engine::ParticleSystem::AllEnabled().empty());
}

TEST(BattleEffects, AScorchMarkLiesOnTheGroundBeneathAndFadesAway) {
    struct Case {
        const char* name;
        glm::vec3 blast;
        bool vehicleBelow;
        bool mark;
    };
    for (const Case& c : {Case{"on the ground", {3, 1, -2}, false, true},
                          Case{"on a vehicle", {3, 2.5f, -2}, true, true},
                          Case{"high in the air", {3, 30, -2}, false, false}}) {
        SCOPED_TRACE(c.name);
        StrikeDroneRig rig;
        // The box is centred at -1 and 2 high, so its top, the ground, is at height 0. The vehicle
        // below is centred at 1 and also 2 high, so its roof is at 2 and the blast at 2.5 goes off
        // just over it. The mark is still expected at 0.03, on the ground under the vehicle.
        rig.Box("Ground", {0, -1, 0}, {40, 2, 40});
        if (c.vehicleBelow) {
            rig.Box("Enemy", {3, 1, -2}, {3, 2, 6});
        }
        Blast(rig, "Prefabs/Explosives/PG7VS", c.blast);
        rig.Steps(2);
        const std::vector<ScorchMark*> marks = Live<ScorchMark>();
        ASSERT_EQ(marks.size(), c.mark ? 1u : 0u);
        // The high blast leaves no mark, so the checks on marks[0] have to be skipped.
        if (!c.mark) {
            continue;
        }
        const glm::vec3 at = marks[0]->GetTransform().GetPosition();
        EXPECT_NEAR(at.x, 3.0f, 1e-3f);
        EXPECT_NEAR(at.z, -2.0f, 1e-3f);
        EXPECT_NEAR(at.y, 0.03f, 1e-3f) << "on the ground, just above it";
        // The two waits bracket the mark's life: it is still there after about 30 s and gone after
        // about 50 s.
        rig.Seconds(30.0);
        EXPECT_EQ(Live<ScorchMark>().size(), 1u) << "the mark stays a while";
        rig.Seconds(20.0);
        EXPECT_TRUE(Live<ScorchMark>().empty()) << "and fades away";
    }
}

TEST(BattleEffects, ANearBlastShakesTheCameraThatCarriesAShakeAndItSettles) {
    StrikeDroneRig rig;
    // The cameras start turned by 0.3 rad rather than unrotated, so a shake that settled to the
    // identity instead of the camera's own rotation would be noticed.
    const glm::quat level = glm::angleAxis(0.3f, glm::vec3(0, 1, 0));
    const auto camera = [&level](const char* name, const glm::vec3& at, bool shakes) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.GetTransform().SetPosition(at);
        object.GetTransform().SetLocalRotation(level);
        if (shakes) {
            object.AddComponent<CameraShake>();
        }
        return &object.GetTransform();
    };
    // From the blast at the origin the near camera is about 72 m away and the far one about 901 m.
    // The strike camera is only about 5 m away but has no CameraShake, so distance cannot be what
    // keeps it still.
    engine::Transform* near = camera("Scout", {0, 40, -60}, true);
    engine::Transform* far = camera("FarScout", {0, 40, -900}, true);
    engine::Transform* strike = camera("StrikeDrone", {0, 2, -5}, false);
    rig.Steps(1);
    CameraShake::Explosion({0, 0, 0}, 1.0f);
    float largest = 0.0f;
    for (int i = 0; i < 10; ++i) {
        rig.Steps(1);
        // Multiplying by the inverse of the starting rotation leaves only the deviation, and
        // glm::angle gives its size. The largest of ten steps is kept because a shake may pass
        // close to zero at any single step.
        largest = std::max(largest, glm::angle(near->GetLocalRotation() * glm::inverse(level)));
    }
    EXPECT_GT(largest, glm::radians(0.3f)) << "the near camera shook";
    EXPECT_LT(largest, glm::radians(2.0f)) << "a little";
    // Compared exactly, without a tolerance, because an unaffected camera must not be written to
    // with even a tiny offset.
    EXPECT_EQ(far->GetLocalRotation(), level) << "too far to feel it";
    EXPECT_EQ(strike->GetLocalRotation(), level) << "no shake on what carries none";
    rig.Seconds(1.5);
    EXPECT_FLOAT_EQ(near->GetGameObject().GetComponent<CameraShake>()->Trauma(), 0.0f);
    EXPECT_LT(glm::angle(near->GetLocalRotation() * glm::inverse(level)), 1e-5f)
        << "settled back where it was";
}

TEST(BattleEffects, AWrecksFireShowsWithTheWreckAndEndsWithIt) {
    StrikeDroneRig rig;
    engine::GameObject& vehicle = engine::GameObject::Create("Vehicle");
    engine::GameObject& wreck = engine::GameObject::Create("Wreck");
    wreck.GetTransform().SetParent(&vehicle.GetTransform(), false);
    // Switched off before the component is added, so the effect is not attached to an active
    // object before its prefab has been set.
    wreck.SetActive(false);
    auto& attached = wreck.AddComponent<AttachedEffect>();
    engine::JsonReadContext context;
    // The prefab field is filled through the type's registered JSON reader, the same route that
    // scene data can take, and needs no public setter.
    engine::TypeRegistry::Find("AttachedEffect")
        ->read(attached, nlohmann::json::parse(R"({"_prefab": "Prefabs/Effects/BurningWreck"})"),
               context);
    rig.Seconds(1.0);
    EXPECT_EQ(ParticlesInFlight(), 0u) << "no fire on a vehicle still whole";
    wreck.SetActive(true);
    rig.Seconds(5.0);
    EXPECT_GT(ParticlesInFlight(), 40u) << "fire and smoke over the wreck";
    rig.Seconds(60.0);
    EXPECT_GT(ParticlesInFlight(), 40u) << "it burns on";
    // Only the vehicle is destroyed. The wreck is its child, so this checks that the fire goes
    // with the whole hierarchy and leaves no enabled system behind.
    engine::Destroy(vehicle);
    rig.Steps(1);
    EXPECT_TRUE(engine::ParticleSystem::AllEnabled().empty()) << "gone with the vehicle";
}

TEST(BattleEffects, AStruckPropellerThrowsSparks) {
    StrikeDroneRig rig;
    rig.Ground(0.0f);
    StrikeDrone* drone = rig.Launch({0.0f, 100.0f, 0.0f});
    ASSERT_NE(drone, nullptr);
    rig.Steps(2);
    // Establishes that the undisturbed drone emits nothing, so the particles counted later come
    // from the strike.
    EXPECT_EQ(ParticlesInFlight(), 0u);
    // The obstacle is added only after the quiet baseline, 0.12 m above the launch height, where
    // it meets the propellers.
    rig.Obstacle({0.0f, 100.12f, 0.0f}, {0.1f, 0.05f, 0.1f});
    rig.Steps(3);
    ASSERT_EQ(Live<engine::ParticleEffect>().size(), 1u) << "sparks at the blades";
    const engine::ParticleSystem* sparks = engine::ParticleSystem::AllEnabled()[0];
    EXPECT_GT(sparks->Particles().size(), 10u);
    // The sparks have to start at the drone, so their system must lie within 1 m of the launch
    // point.
    EXPECT_LT(glm::length(sparks->GetTransform().GetPosition() - glm::vec3(0, 100, 0)), 1.0f);
}

}  // namespace
}  // namespace game::testing
