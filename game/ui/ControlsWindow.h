#pragma once
// The controls page: each flight axis with its two keys, and launch, end of flight and pause with
// a key and a controller button. Tapping a cell waits for the next key (or button) pressed and
// binds it, unless another action holds it: then the clash is named and nothing changes. Each
// change is stored at once; Defaults brings back the game's own bindings.

#include <bitset>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/platform/InputDevice.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/Text.h"
#include "game/core/IControllerService.h"
#include "game/ui/WindowBase.h"

namespace game {

class ControlsWindow final : public WindowBase {
public:
    void Update() override;

    // Bound to the cells (with the slot's name) and the buttons.
    void CaptureKey(std::string_view slot);
    void CaptureButton(std::string_view slot);
    void Defaults();

    // The slot waiting for a key or button, if any.
    std::optional<BindingSlot> Capturing() const { return _capturing; }

    template <class V>
    void Reflect(V& v) {
        WindowBase::Reflect(v);
        v("_keyLabels", _keyLabels);
        v("_buttonLabels", _buttonLabels);
        v("_hint", _hint);
        v.Method("CaptureKey", &ControlsWindow::CaptureKey);
        v.Method("CaptureButton", &ControlsWindow::CaptureButton);
        v.Method("Defaults", &ControlsWindow::Defaults);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    void Capture(std::string_view slot, bool button);
    void Bind(std::optional<BindingSlot> clash, const std::string& what);
    void ShowBindings();
    void ShowHint(const std::string& text);

    std::vector<engine::Ref<engine::ui::Text>> _keyLabels;     // one per slot, in slot order
    std::vector<engine::Ref<engine::ui::Text>> _buttonLabels;  // launch, end flight, pause
    engine::Ref<engine::ui::Text> _hint;

    IControllerService* _controllers = nullptr;
    std::optional<BindingSlot> _capturing;
    bool _capturingButton = false;
    std::bitset<engine::InputDevice::kMaxButtons> _buttonsDown;  // when the last frame ended
};

}  // namespace game
