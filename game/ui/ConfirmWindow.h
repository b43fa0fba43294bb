#pragma once
// A small Yes/No question over whatever is open. Yes runs the caller's callback and closes the
// window; No only closes it.

#include <functional>

#include "game/ui/WindowBase.h"

namespace game {

class ConfirmWindow final : public WindowBase {
public:
    using WindowBase::Construct;
    void Construct(std::function<void()> action) override;

    // Bound to the buttons.
    void Yes();
    void No();

    template <class V>
    void Reflect(V& v) {
        WindowBase::Reflect(v);
        v.Method("Yes", &ConfirmWindow::Yes);
        v.Method("No", &ConfirmWindow::No);
    }

private:
    std::function<void()> _action;
};

}  // namespace game
