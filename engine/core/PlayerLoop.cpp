/*
 * Drives the world and the registered systems through one frame, phase by phase. Within a phase,
 * systems run in the order they were added. The loops walk the list directly, so callbacks must
 * not add or remove systems.
 */
#include "engine/core/PlayerLoop.h"

#include <algorithm>

#include "engine/core/ILoopSystem.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/TimeControl.h"
#include "engine/core/World.h"

namespace engine {

PlayerLoop::PlayerLoop(World& world) : _world(world) {}

void PlayerLoop::AddSystem(ILoopSystem& system) {
    // Only the pointer is kept, so the system must outlive its registration.
    _systems.push_back(&system);
}

void PlayerLoop::RemoveSystem(ILoopSystem& system) {
    std::erase(_systems, &system);
}

void PlayerLoop::RunFrame(float unscaledDeltaTime) {
    for (ILoopSystem* system : _systems) {
        system->PollEvents();
    }
    if (_beforeFrame) {
        _beforeFrame();
    }
    TimeControl::BeginFrame(unscaledDeltaTime);
    _world.RunStarts();
    _fixedSteps = 0;
    while (TimeControl::EnterNextFixedStep()) {
        ++_fixedSteps;
        // Repeated in each step so that behaviours created by an earlier step start before their
        // first FixedUpdate.
        _world.RunStarts();
        _world.RunFixedUpdate();
        for (ILoopSystem* system : _systems) {
            system->FixedStep(Time::kFixedDeltaTime);
        }
    }
    TimeControl::LeaveFixedSteps();
    _world.RunStarts();
    _world.RunUpdate();
    _world.Routines().Tick();
    for (ILoopSystem* system : _systems) {
        system->Update(Time::DeltaTime());
    }
    _world.RunLateUpdate();
    for (ILoopSystem* system : _systems) {
        system->Render();
    }
    _world.FlushDestroys();
    MainThread::Drain();
}

}  // namespace engine
