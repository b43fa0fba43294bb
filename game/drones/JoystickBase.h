#pragma once
// A touch joystick on a canvas: a base (the background) and a knob (the handle). Pressing or
// dragging on the component's rectangle deflects the stick by the pointer's offset from the
// base's centre in base radii, clipped to the rim, zero inside the dead zone; releasing centres
// it. Each pointer is routed on its own by the event system, so two sticks work under two
// thumbs at once; the mouse works the same way. Snapped axes read -1, 0 or +1.

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/MonoNorix.h"
#include "game/drones/AxisType.h"

namespace game {

class JoystickBase : public norix::MonoNorix,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IPointerUpHandler {
public:
    // input.x, snapped if _snapX.
    float Horizontal() const;
    // input.y, snapped if _snapY.
    float Vertical() const;
    glm::vec2 Direction() const { return {Horizontal(), Vertical()}; }

    AxisType GetAxisType() const { return _axisType; }
    void SetAxisType(AxisType type) { _axisType = type; }
    void SetHandleRange(float range) { _handleRange = range; }
    void SetDeadZone(float deadZone) { _deadZone = deadZone; }
    void SetSnap(bool snapX, bool snapY) {
        _snapX = snapX;
        _snapY = snapY;
    }
    // For sticks built in code; templates wire both in the file.
    void SetParts(engine::ui::RectTransform* background, engine::ui::RectTransform* handle) {
        _background = background;
        _handle = handle;
    }
    engine::ui::RectTransform* Background() const { return _background.Get(); }
    engine::ui::RectTransform* Handle() const { return _handle.Get(); }
    // The canvas's camera when it renders through one; none on an overlay or without a canvas.
    engine::Camera* CanvasCamera() const { return _camera.Get(); }
    // Screen pixels per canvas unit; 1 without a canvas.
    float CanvasScaleFactor() const;

    void Start() override;
    void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
    void OnDrag(const engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(const engine::ui::PointerEventData& eventData) override;

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
        v("_axisType", _axisType);
        v("_handleRange", _handleRange);
        v("_deadZone", _deadZone);
        v("_snapX", _snapX);
        v("_snapY", _snapY);
        v("_background", _background);
        v("_handle", _handle);
    }

protected:
    // `magnitude` and `normalised` describe `input`; `radius` is the base's half size.
    virtual void HandleInput(float magnitude, glm::vec2 normalised, glm::vec2 radius);
    // Where the background's anchored position must be for its centre to lie under the point.
    glm::vec2 ScreenPointToAnchoredPosition(glm::vec2 screenPosition) const;

    engine::Ref<engine::ui::RectTransform> _background;
    glm::vec2 input{0.0f, 0.0f};

private:
    void FormatInput();
    float SnapFloat(float value, AxisType snapAxis) const;
    glm::vec2 BackgroundScreenPosition(const engine::ui::RectTransform& background) const;

    AxisType _axisType = AxisType::Both;
    float _handleRange = 1.0f;
    float _deadZone = 0.0f;
    bool _snapX = false;
    bool _snapY = false;
    engine::Ref<engine::ui::RectTransform> _handle;

    engine::ui::RectTransform* _baseRect = nullptr;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::Camera> _camera;
};

}  // namespace game
