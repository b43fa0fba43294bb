/*
 * Keeps a number inside a range and mirrors it in the anchors of a fill and a handle rectangle.
 * Presses and drags become a fraction of the track, then a value, and end in Set, which clamps,
 * stores, redraws and then notifies. Changes to the range take the same path, while Awake settles
 * the loaded value without notifying. Fill and handle are optional, and so is the order of the two
 * range ends.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine::ui {

float Slider::Clamp(float value) const {
    // The ends are sorted because std::clamp needs low <= high, and the range may be given
    // backwards. Rounding comes first, so the clamp has the last word.
    const float low = std::min(_minValue, _maxValue);
    const float high = std::max(_minValue, _maxValue);
    if (_wholeNumbers) {
        value = std::round(value);
    }
    return std::clamp(value, low, high);
}

void Slider::Set(float value, bool notify) {
    // NaN would pass through the clamp and compare unequal to everything, so it is dropped here.
    if (std::isnan(value)) {
        return;
    }
    const float clamped = Clamp(value);
    if (clamped == _value) {
        return;
    }
    _value = clamped;
    // Value and visuals are settled before the listeners run, so a listener reading the slider
    // sees the new state.
    UpdateVisuals();
    if (notify) {
        _onValueChanged.Raise(_value);
        _onValueChangedCalls.Invoke(MethodArgument::Float(_value));
    }
}

void Slider::SetMinValue(float value) {
    _minValue = value;
    Set(_value, true);
    // Set returns early when the value still fits, yet its fraction has moved: 5 in 0..10 sits at
    // 0.5, but in 4..10 at about 0.17. Hence the redraw here.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    _maxValue = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
    UpdateVisuals();
}

float Slider::GetNormalizedValue() const {
    const float span = _maxValue - _minValue;
    // An empty range would divide by zero and reports 0. With a backwards range both signs cancel:
    // 7.5 between 10 and 0 gives 0.25.
    return span == 0.0f ? 0.0f : std::clamp((_value - _minValue) / span, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(_minValue + (_maxValue - _minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetDirection(SliderDirection direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

bool Slider::Vertical() const {
    return _direction == SliderDirection::BottomToTop || _direction == SliderDirection::TopToBottom;
}

bool Slider::Reversed() const {
    return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
}

void Slider::Awake() {
    Selectable::Awake();
    // A file may hold a value outside its range; settle it quietly.
    if (!std::isnan(_value)) {
        _value = Clamp(_value);
    } else {
        _value = Clamp(_minValue);
    }
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = Vertical() ? 1 : 0;
    const float n = GetNormalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        glm::vec2 min(0.0f, 0.0f);
        glm::vec2 max(1.0f, 1.0f);
        if (Reversed()) {
            // Reversed, the fill grows from the far end: n = 0.25 spans anchors 0.75 to 1.
            min[axis] = 1.0f - n;
        } else {
            max[axis] = n;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        glm::vec2 min(0.0f, 0.0f);
        glm::vec2 max(1.0f, 1.0f);
        // Equal anchors pin the handle to one point along the axis; across it, it stretches with
        // its parent.
        min[axis] = max[axis] = Reversed() ? 1.0f - n : n;
        handle->SetAnchors(min, max);
    }
}

void Slider::SetFromPointer(glm::vec2 screenPoint) {
    // The area the handle (or fill) moves in; the slider's own rectangle without either.
    const RectTransform* area = nullptr;
    // The handle is tried before the fill. The part's parent is measured because UpdateVisuals
    // sets anchors, which are fractions of the parent.
    for (const RectTransform* part : {_handleRect.Get(), _fillRect.Get()}) {
        if (part != nullptr && area == nullptr) {
            const Transform* parent = part->GetTransform().GetParent();
            area =
                parent != nullptr ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
        }
    }
    if (area == nullptr) {
        area = GetComponent<RectTransform>();
    }
    glm::vec2 local;
    if (area == nullptr || !area->ScreenPointToLocalPoint(screenPoint, local)) {
        return;
    }
    const Rect r = area->GetRect();
    const int axis = Vertical() ? 1 : 0;
    const float start = axis == 0 ? r.x : r.y;
    const float length = axis == 0 ? r.width : r.height;
    if (length <= 0.0f) {
        return;
    }
    // A local x of -50 on a track starting at -100 and 200 long gives 0.25, or 0.75 when reversed.
    // Dragging past an end holds the value there.
    float n = std::clamp((local[axis] - start) / length, 0.0f, 1.0f);
    if (Reversed()) {
        n = 1.0f - n;
    }
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsInteractable()) {
        SetFromPointer(eventData.position);
    }
}

void Slider::OnDrag(const PointerEventData& eventData) {
    if (IsInteractable()) {
        SetFromPointer(eventData.position);
    }
}

}  // namespace engine::ui
