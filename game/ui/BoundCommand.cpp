/*
 * Watches one binding slot and runs its command on a press. Start records whether the controller
 * button is already down, Update polls Pressed every frame, and Run acts through the assigned HUD
 * button or, failing that, on the strike drone directly.
 */
#include "game/ui/BoundCommand.h"

#include "engine/core/GameObject.h"
#include "engine/platform/InputDevices.h"
#include "engine/platform/Keyboard.h"
#include "framework/core/SingleService.h"
#include "game/core/EnemyId.h"
#include "game/core/IDrone.h"
#include "game/core/IDroneSpawnerService.h"

namespace game {

namespace {
// Reads only the device currently driving; a negative button or one beyond the device's count is
// simply not down.
bool ButtonDown(int button) {
    const engine::InputDevice* device = engine::InputDevices::Driving();
    return device != nullptr && button >= 0 && button < device->buttonCount &&
           device->buttons.test(static_cast<std::size_t>(button));
}
}  // namespace

void BoundCommand::Start() {
    _controllers = norix::SingleService<IControllerService>::Instance();
    _buttonWasDown =
        _controllers != nullptr && ButtonDown(_controllers->Bindings().ButtonOf(_slot));
}

bool BoundCommand::Pressed() {
    if (_controllers == nullptr) {
        return false;
    }
    const ControlBindings& bindings = _controllers->Bindings();
    const bool down = ButtonDown(bindings.ButtonOf(_slot));
    const bool buttonPressed = down && !_buttonWasDown;
    // Stored on each poll, so a held button fires once and must be released before it fires again.
    _buttonWasDown = down;
    return engine::Keyboard::WasPressed(bindings.KeyOf(_slot)) || buttonPressed;
}

void BoundCommand::Update() {
    if (Pressed()) {
        Run();
    }
}

void BoundCommand::Run() {
    if (engine::ui::Button* button = _button.Get()) {
        if (button->GetGameObject().ActiveInHierarchy() && button->IsInteractable()) {
            button->Press();
        }
        // An assigned button has the last word: if it is hidden or disabled, the command is
        // dropped, not carried out another way.
        return;
    }
    if (_slot != BindingSlot::EndFlight) {
        return;
    }
    auto* spawner = norix::SingleService<IDroneSpawnerService>::Instance();
    if (IDrone* drone = spawner != nullptr ? spawner->GetStrikeDrone() : nullptr) {
        drone->Explode(EnemyId::None);
    }
}

}  // namespace game
