#pragma once
// The main menu the menu state opens: tab buttons over content areas (missions, settings,
// about). A tab shows its own area and hides the others; which one shows first is as the
// template has it.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/RefCodec.h"
#include "game/ui/MenuButton.h"
#include "game/ui/WindowBase.h"

namespace game {

class MenuWindow final : public WindowBase {
public:
    void Construct() override;
    using WindowBase::Construct;

    // Hides every area, then shows `area`.
    void SwitchWindows(engine::GameObject* area);
    // Every tab looks unselected, then `active` selected.
    void SwitchButtons(MenuButton& active);

    template <class V>
    void Reflect(V& v) {
        WindowBase::Reflect(v);
        v("_windows", _windows);
        v("_buttons", _buttons);
    }

private:
    std::vector<engine::Ref<engine::GameObject>> _windows;
    std::vector<engine::Ref<MenuButton>> _buttons;
};

}  // namespace game
