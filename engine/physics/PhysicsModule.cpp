#include "engine/physics/PhysicsModule.h"

#include "engine/core/Console.h"
#include "engine/core/IEngine.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Resources.h"

namespace engine {

namespace {

PhysicsLayers LoadLayers(IEngine& engine) {
    PhysicsLayers layers;
    if (const auto* matrix =
            engine.GetResources().Load<CollisionMatrix>(PhysicsModule::kCollisionMatrixPath)) {
        layers.Apply(*matrix);
    } else {
        Console::Info("Physics: no collision matrix asset, every layer collides with every layer");
    }
    return layers;
}

}  // namespace

PhysicsModule::PhysicsModule(IEngine& engine)
    : _world(std::make_unique<PhysicsWorld>(LoadLayers(engine))) {}

// Defined here because the header only forward-declares PhysicsWorld, and unique_ptr needs the
// full type to delete it.
PhysicsModule::~PhysicsModule() = default;

void PhysicsModule::PollEvents() {
    // A new frame: what moved since the last query is taken in by the next one.
    _world->InvalidateQueries();
}

void PhysicsModule::FixedStep(float fixedDeltaTime) {
    _world->Step(fixedDeltaTime);
}

}  // namespace engine
