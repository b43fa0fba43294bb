#include "game/ui/MenuButton.h"

#include "game/ui/MenuWindow.h"

namespace game {

void MenuButton::Construct(MenuWindow* menuWindow) {
    _menuWindow = menuWindow;
}

void MenuButton::SelectWindow(engine::GameObject* area) {
    // A tab pressed before its window constructed it has no window to switch.
    MenuWindow* window = _menuWindow.Get();
    if (window == nullptr) {
        return;
    }
    window->SwitchWindows(area);
    window->SwitchButtons(*this);
}

void MenuButton::Selected() {
    if (engine::ui::Image* image = _image.Get()) {
        image->SetSprite(_selectedBtn);
        image->SetColor(_selectedColor);
    }
}

void MenuButton::NotSelected() {
    if (engine::ui::Image* image = _image.Get()) {
        image->SetSprite(_notSelectedBtn);
        image->SetColor(_notSelectedColor);
    }
}

}  // namespace game
