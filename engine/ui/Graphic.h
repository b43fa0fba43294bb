#pragma once
// Base of everything drawn on a canvas (images, text): a colour, whether pointers can hit it,
// and a tint that selectable widgets use for their pressed and disabled looks. The canvas
// layout collects the enabled graphics of active objects in hierarchy order (later siblings
// on top) and asks each to add itself to the frame's draw list.

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiDrawItem.h"

namespace engine::ui {

class RectTransform;

class Graphic : public Behaviour {
public:
    const glm::vec4& GetColor() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    bool GetRaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    // Multiplies the colour; set by selectables, never saved.
    const glm::vec4& GetTint() const { return _tint; }
    void SetTint(const glm::vec4& tint) { _tint = tint; }
    RectTransform* GetRectTransform() const;

    virtual void Draw(UiDrawContext& context, const UiDrawItem& item) = 0;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("color", _color);
        v("raycastTarget", _raycastTarget);
    }

protected:
    explicit Graphic(bool raycastTarget) : _raycastTarget(raycastTarget) {}
    // Colour times tint, with `alpha` multiplied in.
    glm::vec4 FinalColor(const glm::vec4& color, float alpha) const {
        glm::vec4 c = color * _tint;
        c.w *= alpha;
        return c;
    }

    glm::vec4 _color{1.0f, 1.0f, 1.0f, 1.0f};
    bool _raycastTarget;
    glm::vec4 _tint{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine::ui
