/*
 * A press asks the UI service for the configured window; None opens nothing.
 */
#include "game/ui/OpenWindowButton.h"

#include "game/core/IUIService.h"

namespace game {

void OpenWindowButton::Open() {
    if (auto* ui = GetService<IUIService>(); ui != nullptr && _window != WindowId::None) {
        ui->CreateWindow(_window);
    }
}

}  // namespace game
