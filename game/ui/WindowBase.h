#pragma once
// Base of every window component. On creation it fetches the UI service for the window to open
// others; both Construct overloads do nothing until a window gives them meaning; Close destroys
// the window's own object (buttons bind it by name).

#include <functional>

#include "framework/core/MonoNorix.h"
#include "game/core/IUIService.h"
#include "game/ui/IWindow.h"

namespace game {

class WindowBase : public norix::MonoNorix, public IWindow {
public:
    void Construct() override {}
    void Construct(std::function<void()> /*action*/) override {}
    void Close() override;

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
        v.Method("Close", &WindowBase::Close);
    }

protected:
    WindowBase() = default;

    // Windows that override it call this first.
    void Awake() override;

    IUIService* _ui = nullptr;
};

}  // namespace game
