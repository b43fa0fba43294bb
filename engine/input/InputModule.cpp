#include "engine/input/InputModule.h"

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"

namespace engine {

ENGINE_REGISTER_MODULE(InputModule, ModuleOrder::Input)

InputModule::InputModule(Engine& /*engine*/) {}

void InputModule::PollEvents() {
    // Still the previous frame's length: the game time since the previous evaluation, which
    // ran at the start of that frame. A stopped clock holds every ramp where it is.
    InputSystem::Update(Time::DeltaTime());
}

}  // namespace engine
