#pragma once
// Base of the widgets a player operates (buttons, toggles, sliders): an interactable switch that
// works together with the canvas groups above, and a colour tint on a target graphic (by default
// the graphic on the same object) for the normal, pressed and disabled looks.

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine::ui {

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    // The widget's own switch.
    bool GetInteractable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // The switch and every canvas group above allow it, and the behaviour is active.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressCount > 0; }

    Graphic* GetTargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;

    // The canvas layout's per-frame call, with what the canvas groups say.
    void RefreshTint(bool groupsAllowInteraction);

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("interactable", _interactable);
        v("targetGraphic", _targetGraphic);
        v("normalColor", _normalColor);
        v("pressedColor", _pressedColor);
        v("disabledColor", _disabledColor);
        v.Method("SetInteractable", &Selectable::SetInteractable);
    }

protected:
    Selectable() = default;

private:
    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
    glm::vec4 _normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 _pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    int _pressCount = 0;  // pointers holding it down
};

}  // namespace engine::ui
