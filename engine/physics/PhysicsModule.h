#pragma once
// The physics as an engine module: owns the physics world, reads the layer set-up from
// "Physics/CollisionMatrix" at start, and runs one physics step in every fixed step, after
// every FixedUpdate of that step. Runs headless and windowed alike.

#include <memory>

#include "engine/core/EngineModule.h"

namespace engine {

class PhysicsWorld;

class PhysicsModule final : public EngineModule {
public:
    static constexpr const char* kCollisionMatrixPath = "Physics/CollisionMatrix";

    explicit PhysicsModule(IEngine& engine);
    ~PhysicsModule() override;

    void PollEvents() override;
    void FixedStep(float fixedDeltaTime) override;

    PhysicsWorld& World() { return *_world; }

private:
    std::unique_ptr<PhysicsWorld> _world;
};

}  // namespace engine
