#pragma once
// A button that opens a window over the current one (the settings tab's ways into the stick
// calibration and the controls page).

#include "framework/core/MonoNorix.h"
#include "game/core/WindowId.h"

namespace game {

class OpenWindowButton final : public norix::MonoNorix {
public:
    // Bound to the button.
    void Open();

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
        v("_window", _window);
        v.Method("Open", &OpenWindowButton::Open);
    }

private:
    WindowId _window = WindowId::None;
};

}  // namespace game
