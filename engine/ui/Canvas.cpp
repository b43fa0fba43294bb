/*
 * Works out which screen pixels a canvas covers and how many of them make one canvas unit.
 * ComputeFrame does this from the current screen, camera and settings on each call, with nothing
 * cached; Size and RootPlacement derive from its result. Enabling and disabling only add the
 * canvas to the UI module or remove it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UiMath.h"
#include "engine/ui/UiModule.h"

namespace engine::ui {

namespace {

// Sizes below one pixel or unit count as one, so no layout divides by zero.
float AtLeastOne(float value) {
    return value >= 1.0f ? value : 1.0f;
}

}  // namespace

bool Canvas::Frame::Covers(glm::vec2 screenPoint) const {
    if (!viewportOnly) {
        return true;
    }
    // The top and right edges belong to the viewport too, so a full-screen camera maps them.
    return screenPoint.x >= pixels.x && screenPoint.y >= pixels.y &&
           screenPoint.x <= pixels.x + pixels.width && screenPoint.y <= pixels.y + pixels.height;
}

// Maps two opposite corners and sorts them, so a placement that mirrors the rectangle still gives
// a width and height that are not negative.
Rect Canvas::Frame::ToScreen(const RectPlacement& placement) const {
    const Rect& r = placement.rect;
    const glm::vec2 a = CanvasToScreen(placement.ToCanvas({r.x, r.y}));
    const glm::vec2 b = CanvasToScreen(placement.ToCanvas({r.x + r.width, r.y + r.height}));
    const glm::vec2 lo = glm::min(a, b);
    const glm::vec2 hi = glm::max(a, b);
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Canvas::Frame Canvas::ComputeFrame() const {
    Frame frame;
    frame.pixels =
        Rect{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    if (_renderMode == RenderMode::ScreenSpaceCamera) {
        const Camera* camera = _worldCamera.Get();
        if (camera != nullptr && camera->IsActiveAndEnabled()) {
            frame.pixels = camera->PixelRect();
            frame.viewportOnly = true;
        } else {
            // The frame keeps the full screen as its pixels, so scale and size stay usable while
            // nothing is drawn.
            frame.drawable = false;
        }
    }
    const float width = AtLeastOne(frame.pixels.width);
    const float height = AtLeastOne(frame.pixels.height);
    if (_scaleMode == ScaleMode::ConstantPixelSize) {
        frame.scale = _constantScaleFactor > 0.0f ? _constantScaleFactor : 1.0f;
        return frame;
    }
    const float match = Clamp01(_matchWidthOrHeight);
    const float logWidth = std::log2(width / AtLeastOne(_referenceResolution.x));
    const float logHeight = std::log2(height / AtLeastOne(_referenceResolution.y));
    // Blending logarithms treats doubling and halving as equal steps. With a 1920x1080 reference
    // on a 3840x1080 screen the logs are 1 and 0: match 0 gives scale 2, match 1 gives 1, and 0.5
    // gives about 1.41.
    frame.scale = std::exp2(logWidth + (logHeight - logWidth) * match);
    return frame;
}

glm::vec2 Canvas::Size() const {
    const Frame frame = ComputeFrame();
    // On that 3840x1080 screen at scale 2 the canvas measures 1920x540 units.
    return {AtLeastOne(frame.pixels.width) / frame.scale,
            AtLeastOne(frame.pixels.height) / frame.scale};
}

RectPlacement Canvas::RootPlacement() const {
    const glm::vec2 size = Size();
    RectPlacement placement;
    placement.rect = Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    return placement;
}

bool Canvas::IsRootCanvas() const {
    if (!HasGameObject()) {
        return true;
    }
    // Starts at the parent, so the canvas does not find itself. A disabled canvas above counts
    // too, since only its presence is tested.
    for (const Transform* t = GetTransform().GetParent(); t != nullptr; t = t->GetParent()) {
        if (t->GetGameObject().GetComponent<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

void Canvas::OnEnable() {
    if (UiModule* ui = UiModule::Current()) {
        ui->AddCanvas(*this);
    }
}

void Canvas::OnDisable() {
    if (UiModule* ui = UiModule::Current()) {
        ui->RemoveCanvas(*this);
    }
}

}  // namespace engine::ui
