/*
 * Forwards the engine's event-poll step to the static input system, keeping no state.
 */
#include "engine/input/InputModule.h"

#include "engine/input/InputSystem.h"

namespace engine {

ENGINE_REGISTER_MODULE(InputModule, ModuleOrder::Input)

InputModule::InputModule(Engine& /*engine*/) {}

void InputModule::PollEvents() {
    InputSystem::Update();
}

}  // namespace engine
