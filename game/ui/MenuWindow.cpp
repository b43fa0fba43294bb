/*
 * Gives each tab this window in Construct; a pressed tab then calls back to switch the areas and
 * the tabs' looks.
 */
#include "game/ui/MenuWindow.h"

namespace game {

void MenuWindow::Construct() {
    for (const auto& button : _buttons) {
        if (button) {
            button->Construct(this);
        }
    }
}

void MenuWindow::SwitchWindows(engine::GameObject* area) {
    for (const auto& window : _windows) {
        if (window) {
            window->SetActive(false);
        }
    }
    // Must follow the loop, which hides this area too if it is listed.
    if (area != nullptr) {
        area->SetActive(true);
    }
}

void MenuWindow::SwitchButtons(MenuButton& active) {
    for (const auto& button : _buttons) {
        if (button) {
            button->NotSelected();
        }
    }
    active.Selected();
}

}  // namespace game
