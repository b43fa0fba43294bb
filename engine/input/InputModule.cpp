#include "engine/input/InputModule.h"

#include "engine/input/InputSystem.h"

namespace engine {

InputModule::InputModule(IEngine& /*engine*/) {}

void InputModule::PollEvents() {
    InputSystem::Update(0.0f);
}

void InputModule::FixedStep(float fixedDeltaTime) {
    // The controls have not changed since the poll; only the ramps move, by one step.
    InputSystem::Update(fixedDeltaTime);
}

}  // namespace engine
