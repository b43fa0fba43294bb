#pragma once
// One frame of the game, in a fixed order: input events, pending scene load, Start of new
// behaviours, zero or more fixed steps of 0.02 s game time (FixedUpdate, then each system's
// step), Update, routines, each system's update, LateUpdate, rendering, deferred destroys,
// main-thread tasks.

#include <functional>
#include <vector>

namespace engine {

class ILoopSystem;
class World;

class PlayerLoop {
public:
    explicit PlayerLoop(World& world);

    void AddSystem(ILoopSystem& system);
    void RemoveSystem(ILoopSystem& system);
    // Runs after input and before the frame's game time advances (scene loads).
    void SetBeforeFrame(std::function<void()> hook) { _beforeFrame = std::move(hook); }

    void RunFrame(float unscaledDeltaTime);
    int FixedStepsLastFrame() const { return _fixedSteps; }

private:
    World& _world;
    std::vector<ILoopSystem*> _systems;
    std::function<void()> _beforeFrame;
    int _fixedSteps = 0;
};

}  // namespace engine
