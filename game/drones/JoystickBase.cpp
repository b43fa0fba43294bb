/*
 * Turns a pointer position into a deflection kept in `input`, which the axis getters read and snap
 * on demand. Start prepares the rectangles and the canvas whose scale dragging relies on, and a
 * press takes the same path as a drag. That path measures the offset in screen pixels, drops a
 * locked axis, lets HandleInput apply the dead zone and the rim, and places the knob from whatever
 * `input` then holds.
 */
#include "game/drones/JoystickBase.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"

namespace game {

namespace {

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr float kRadiansToDegrees = 57.29578f;

// Zero counts as negative here, so SnapFloat returns early for 0 before calling.
float Sign(float value) {
    return value > 0.0f ? 1.0f : -1.0f;
}

// Angle in degrees (0..180) between two directions; 0 when either is (nearly) zero.
float AngleBetween(glm::vec2 from, glm::vec2 to) {
    const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (lengths < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the quotient of parallel vectors just past 1, where acos gives NaN; hence
    // the clamp.
    return std::acos(std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f)) * kRadiansToDegrees;
}

// A zero-sized base has no radius to measure in: that axis reads 0 instead of dividing by 0.
float Over(float offset, float radius) {
    return radius != 0.0f ? offset / radius : 0.0f;
}

}  // namespace

void JoystickBase::Start() {
    _baseRect = GetComponent<engine::ui::RectTransform>();
    // The root canvas sets the scale; a canvas below it is laid out as a rectangle of it.
    engine::ui::Canvas* canvas =
        _baseRect != nullptr ? _baseRect->GetCanvas() : GetComponentInParent<engine::ui::Canvas>();
    _canvas = canvas;
    if (canvas == nullptr) {
        Error("The Joystick is not placed inside a canvas");
    }
    if (engine::ui::RectTransform* background = _background.Get()) {
        background->SetPivot(kCentre);
    }
    if (engine::ui::RectTransform* handle = _handle.Get()) {
        handle->SetAnchors(kCentre, kCentre);
        handle->SetPivot(kCentre);
        handle->SetAnchoredPosition({0.0f, 0.0f});
    }
    _camera = nullptr;
    if (canvas != nullptr && canvas->GetRenderMode() == engine::ui::RenderMode::ScreenSpaceCamera) {
        _camera = canvas->GetWorldCamera();
    }
}

float JoystickBase::CanvasScaleFactor() const {
    const engine::ui::Canvas* canvas = _canvas.Get();
    return canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
}

float JoystickBase::Horizontal() const {
    return _snapX ? SnapFloat(input.x, AxisType::Horizontal) : input.x;
}

float JoystickBase::Vertical() const {
    return _snapY ? SnapFloat(input.y, AxisType::Vertical) : input.y;
}

void JoystickBase::OnPointerDown(const engine::ui::PointerEventData& eventData) {
    OnDrag(eventData);
}

void JoystickBase::OnDrag(const engine::ui::PointerEventData& eventData) {
    engine::ui::RectTransform* background = _background.Get();
    if (background == nullptr) {
        return;
    }
    const glm::vec2 centre = BackgroundScreenPosition(*background);
    const glm::vec2 radius = background->GetSize() * 0.5f;
    // The pointer is in pixels but the base's size is in canvas units, hence two radii. With a
    // size of 200 and a scale of 2, a pointer 150 pixels right of centre gives 150 / 200 = 0.75,
    // and the knob moves 100 * 0.75 = 75 units at a handle range of 1.
    const glm::vec2 screenRadius = radius * CanvasScaleFactor();
    const glm::vec2 offset = eventData.position - centre;
    input = {Over(offset.x, screenRadius.x), Over(offset.y, screenRadius.y)};
    // Must precede the length, so that movement across a single-axis stick counts toward neither
    // the dead zone nor the rim.
    FormatInput();
    const float magnitude = glm::length(input);
    const glm::vec2 normalised = magnitude > 1e-5f ? input / magnitude : glm::vec2(0.0f);
    HandleInput(magnitude, normalised, radius);
    if (engine::ui::RectTransform* handle = _handle.Get()) {
        handle->SetAnchoredPosition(radius * input * _handleRange);
    }
}

void JoystickBase::OnPointerUp(const engine::ui::PointerEventData& /*eventData*/) {
    input = {0.0f, 0.0f};
    if (engine::ui::RectTransform* handle = _handle.Get()) {
        handle->SetAnchoredPosition({0.0f, 0.0f});
    }
}

void JoystickBase::HandleInput(float magnitude, glm::vec2 normalised, glm::vec2 /*radius*/) {
    // A magnitude equal to the dead zone still reads as centred. Values beyond it are not
    // rescaled: with a dead zone of 0.2 the stick jumps from 0 to just over 0.2.
    if (magnitude > _deadZone) {
        if (magnitude > 1.0f) {
            input = normalised;
        }
    } else {
        input = {0.0f, 0.0f};
    }
}

void JoystickBase::FormatInput() {
    if (_axisType == AxisType::Horizontal) {
        input.y = 0.0f;
    } else if (_axisType == AxisType::Vertical) {
        input.x = 0.0f;
    }
}

float JoystickBase::SnapFloat(float value, AxisType snapAxis) const {
    if (value == 0.0f) {
        return 0.0f;
    }
    if (_axisType != AxisType::Both) {
        return Sign(value);
    }
    // Measured from straight up, so being within 22.5 degrees of one axis silences the other.
    // Input (0.3, 0.9) lies about 18 degrees off, giving horizontal 0 and vertical 1; (0.6, 0.6),
    // at 45 degrees, gives 1 on both.
    const float angle = AngleBetween(input, {0.0f, 1.0f});
    if (snapAxis == AxisType::Horizontal) {
        return angle < 22.5f || angle > 157.5f ? 0.0f : Sign(value);
    }
    if (snapAxis == AxisType::Vertical) {
        return angle > 67.5f && angle < 112.5f ? 0.0f : Sign(value);
    }
    return value;
}

glm::vec2 JoystickBase::BackgroundScreenPosition(
    const engine::ui::RectTransform& background) const {
    // The pivot is the centre (set at start), so local (0, 0) is the middle of the base.
    glm::vec2 screen;
    if (background.LocalPointToScreenPoint({0.0f, 0.0f}, screen)) {
        return screen;
    }
    const glm::vec3 world = background.GetTransform().GetPosition();
    return {world.x, world.y};
}

glm::vec2 JoystickBase::ScreenPointToAnchoredPosition(glm::vec2 screenPosition) const {
    const engine::ui::RectTransform* background = _background.Get();
    glm::vec2 local;
    if (_baseRect == nullptr || background == nullptr ||
        !_baseRect->ScreenPointToLocalPoint(screenPosition, local)) {
        return {0.0f, 0.0f};
    }
    const glm::vec2 size = _baseRect->GetSize();
    // `local` counts from the base rectangle's pivot; adding pivot * size counts it from the
    // corner, and subtracting anchor * size counts it from the anchor. With a width of 400, pivot
    // 0.5 and anchor 0, a local x of 0 becomes 200.
    return local - background->GetAnchorMax() * size + _baseRect->GetPivot() * size;
}

}  // namespace game
