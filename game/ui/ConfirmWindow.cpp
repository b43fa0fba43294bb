#include "game/ui/ConfirmWindow.h"

#include <utility>

namespace game {

void ConfirmWindow::Construct(std::function<void()> action) {
    _action = std::move(action);
}

void ConfirmWindow::Yes() {
    // Closed first: the callback may leave the scene, and the window with it.
    const std::function<void()> action = std::move(_action);
    Close();
    if (action) {
        action();
    }
}

void ConfirmWindow::No() {
    Close();
}

}  // namespace game
