// The bare-library floor of one strike drone's fixed step, doing the work the game's drone step
// does with Bullet alone: the drone's box body with its propeller trigger riding on it, hovering
// on thrust and circling at the game's drone's speed over a large ground box and ten small boxes
// overhead; one 50 Hz step, swept as the game sweeps a body that moves past half its thickness; the
// altitude ray straight down; and every quarter second the 10 m interference sphere that leaves the
// drone out. Set beside BM_StrikeDroneStep/1/1 of StrikeDroneBench.

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "bench/support/BenchMain.h"
#include "bench/support/LibraryAllocations.h"
#include "bench/support/MeasureEach.h"

#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace {

constexpr float kStep = 0.02f;
constexpr float kMass = 0.9f;
constexpr float kSpeed = 3.7f;
constexpr int kSphereEvery = 12;  // steps between interference checks (0.25 s, rounded down)

// Counts what the sphere meets, leaving out the drone and its trigger.
struct SphereHits final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* drone = nullptr;
    const btCollisionObject* trigger = nullptr;
    int hits = 0;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != drone && object != trigger &&
               btCollisionWorld::ContactResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btManifoldPoint& /*point*/, const btCollisionObjectWrapper* /*a*/,
                             int /*partA*/, int /*indexA*/, const btCollisionObjectWrapper* /*b*/,
                             int /*partB*/, int /*indexB*/) override {
        ++hits;
        return 0;
    }
};

void BM_BareDroneStep(benchmark::State& state) {
    bench::CountLibraryAllocations();
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity({0, -9.81f, 0});
    world.setForceUpdateAllAabbs(false);

    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    const auto addStatic = [&](const btVector3& at, const btVector3& half) {
        shapes.push_back(std::make_unique<btBoxShape>(half));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shapes.back().get());
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        world.addCollisionObject(object.get());
        statics.push_back(std::move(object));
    };
    addStatic({0, -1, 0}, {1500, 1, 1500});
    for (int i = 0; i < 10; ++i) {
        addStatic({8.0f * static_cast<float>(i), 47, 20}, {0.5f, 0.5f, 0.5f});
    }

    btBoxShape droneShape({0.08f, 0.04f, 0.11f});
    btVector3 inertia;
    droneShape.calculateLocalInertia(kMass, inertia);
    btRigidBody drone(kMass, nullptr, &droneShape, inertia);
    drone.setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, 40, 0}));
    drone.setActivationState(DISABLE_DEACTIVATION);
    drone.setDamping(0.5f, 0.05f);
    // Swept past half its thickness a step, as the game sets every body up.
    drone.setCcdMotionThreshold(0.04f);
    drone.setCcdSweptSphereRadius(0.036f);
    world.addRigidBody(&drone);

    btBoxShape propellerShape({0.29f, 0.03f, 0.29f});
    btCollisionObject trigger;
    trigger.setCollisionShape(&propellerShape);
    trigger.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    trigger.setActivationState(DISABLE_DEACTIVATION);
    world.addCollisionObject(&trigger);
    const btTransform propellerOffset(btQuaternion::getIdentity(), {0, 0.08f, 0});

    btSphereShape sphereShape(10.0f);
    btCollisionObject sphere;
    sphere.setCollisionShape(&sphereShape);

    int steps = 0;
    int rayHits = 0;
    const auto step = [&] {
        // The flight model's forces: hover thrust along the body's up, a slow yaw.
        const btVector3 up = drone.getWorldTransform().getBasis().getColumn(1);
        const float lift = 9.81f * kMass +
                           2.0f * (40.0f - drone.getWorldTransform().getOrigin().y()) -
                           drone.getLinearVelocity().y();
        drone.applyCentralForce(up * lift);
        drone.applyTorque({0, 0.0005f, 0});
        // Circling at the game's drone's speed (3.7 m/s), fast enough to be swept every step.
        const float heading = 0.3f * kStep * static_cast<float>(steps);
        const btVector3 velocity = drone.getLinearVelocity();
        drone.setLinearVelocity(
            {kSpeed * std::cos(heading), velocity.y(), kSpeed * std::sin(heading)});
        trigger.setWorldTransform(drone.getWorldTransform() * propellerOffset);
        world.stepSimulation(kStep, 0, kStep);

        const btVector3 from = drone.getWorldTransform().getOrigin();
        btCollisionWorld::ClosestRayResultCallback ray(from, from - btVector3(0, 100, 0));
        world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
        rayHits += ray.hasHit() ? 1 : 0;
        if (++steps % kSphereEvery == 0) {
            sphere.setWorldTransform(btTransform(btQuaternion::getIdentity(), from));
            SphereHits hits;
            hits.drone = &drone;
            hits.trigger = &trigger;
            world.contactTest(&sphere, hits);
            benchmark::DoNotOptimize(hits.hits);
        }
    };
    for (int i = 0; i < 200; ++i) {
        step();
    }
    rayHits = 0;
    steps = 0;
    bench::MeasureEach(state, "step", step);
    state.counters["altitude"] = benchmark::Counter(drone.getWorldTransform().getOrigin().y());
    state.counters["speed_mps"] = benchmark::Counter(drone.getLinearVelocity().length());
    if (rayHits != steps) {
        state.SkipWithError("the altitude ray missed the ground");
    }
    world.removeCollisionObject(&trigger);
    world.removeRigidBody(&drone);
    for (auto& object : statics) {
        world.removeCollisionObject(object.get());
    }
}
BENCHMARK(BM_BareDroneStep)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

SORTIE_BENCH_MAIN();
