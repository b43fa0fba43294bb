#pragma once
// A command of the player's bindings on a HUD: when its key or button goes down, it presses the
// HUD's own button for it (so a launch by key obeys the same rules as a tap: not while the button
// is hidden or disabled), or, for ending the flight, detonates the strike drone where it is.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/Button.h"
#include "game/core/IControllerService.h"
#include "game/drones/BindingSlot.h"

namespace game {

class BoundCommand final : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("_slot", _slot);
        v("_button", _button);
    }

private:
    bool Pressed();
    void Run();

    BindingSlot _slot = BindingSlot::Launch;
    engine::Ref<engine::ui::Button> _button;
    IControllerService* _controllers = nullptr;
    bool _buttonWasDown = true;  // a button already held when the HUD opens does not count
};

}  // namespace game
