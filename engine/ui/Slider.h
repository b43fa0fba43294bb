#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along the widget (or from
// code). The value is always clamped to the range (and rounded with `wholeNumbers`); a change
// raises OnValueChanged and makes the calls in "onValueChanged" (a method taking a float without
// an argument of its own gets the new value), but only when the value really changes. The fill
// rectangle is stretched to the value and the handle placed at it.

#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/PersistentCallList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
ENGINE_ENUM_NAMES(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

class Slider : public Selectable, public IDragHandler {
public:
    float GetValue() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float GetMinValue() const { return _minValue; }
    // Re-clamps the value, notifying when that changes it.
    void SetMinValue(float value);
    float GetMaxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    bool GetWholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    // 0 at the minimum, 1 at the maximum.
    float GetNormalizedValue() const;
    void SetNormalizedValue(float normalized);
    SliderDirection GetDirection() const { return _direction; }
    void SetDirection(SliderDirection direction);

    RectTransform* GetFillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* GetHandleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    Event<float>& OnValueChanged() { return _onValueChanged; }
    const PersistentCallList& OnValueChangedCalls() const { return _onValueChangedCalls; }

    void Awake() override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

    template <class V>
    void Reflect(V& v) {
        Selectable::Reflect(v);
        v("minValue", _minValue);
        v("maxValue", _maxValue);
        v("wholeNumbers", _wholeNumbers);
        v("value", _value);
        v("direction", _direction);
        v("fillRect", _fillRect);
        v("handleRect", _handleRect);
        v("onValueChanged", _onValueChangedCalls);
        v.Method("SetValue", &Slider::SetValue);
    }

private:
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void SetFromPointer(glm::vec2 screenPoint);
    void UpdateVisuals();
    bool Vertical() const;
    bool Reversed() const;

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    SliderDirection _direction = SliderDirection::LeftToRight;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    Event<float> _onValueChanged;
    PersistentCallList _onValueChangedCalls{MethodParam::Float};
};

}  // namespace engine::ui
