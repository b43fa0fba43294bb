#pragma once
// Input actions as an engine module: runs right after the platform's event poll, so every
// enabled action reads this frame's keys, controllers and joysticks before any game code runs.
// Ramped bindings (keys) travel on the physics steps, after each step's FixedUpdate: the flight
// models, which read the actions on those steps, then see the same ramp at any frame rate.
// Headless runs have no devices; tests set the platform's keyboard and device state directly.

#include "engine/core/EngineModule.h"

namespace engine {

class IEngine;

class InputModule final : public EngineModule {
public:
    explicit InputModule(IEngine& engine);

    void PollEvents() override;
    void FixedStep(float fixedDeltaTime) override;
};

}  // namespace engine
