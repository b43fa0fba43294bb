/*
 * Each visible draw makes the texture if needed, fits it to the rectangle, points the camera at it
 * and then paints it. The camera holds only a raw pointer to the texture, so changing the camera,
 * disabling and destroying all detach it first.
 */
#include "engine/ui/CameraImage.h"

#include <cmath>
#include <cstdint>

#include "engine/render/RenderTextures.h"

namespace engine::ui {

void CameraImage::SetCamera(Camera* camera) {
    if (camera != _camera.Get()) {
        ReleaseCamera();
        _camera = camera;
    }
}

void CameraImage::ReleaseCamera() {
    Camera* camera = _camera.Get();
    // Clears the target only while it is still this image's texture; a target set by other code
    // since then stays.
    if (camera != nullptr && _texture != nullptr && camera->targetTexture == _texture.get()) {
        camera->targetTexture = nullptr;
    }
}

void CameraImage::OnDisable() {
    ReleaseCamera();
}

void CameraImage::OnDestroy() {
    // Must come before the reset, or the camera would keep a pointer to a freed texture.
    ReleaseCamera();
    _texture.reset();
}

void CameraImage::Draw(UiDrawContext& context, const UiDrawItem& item) {
    const glm::vec4 c = FinalColor(_color, item.alpha);
    const Rect& r = item.screenRect;
    if (c.w <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) {
        return;
    }
    const ImU32 color = PackColor(c.x, c.y, c.z, c.w);
    const ImVec2 min = context.ToDrawList({r.x, r.y + r.height});
    const ImVec2 max = context.ToDrawList({r.x + r.width, r.y});
    Camera* camera = _camera.Get();
    const int width = static_cast<int>(std::lround(r.width));
    const int height = static_cast<int>(std::lround(r.height));
    // A rectangle under half a pixel rounds to 0 and must not reach Resize.
    if (camera != nullptr && width > 0 && height > 0) {
        if (_texture == nullptr && RenderTextures::CanCreate()) {
            _texture = RenderTextures::Create();
        }
        if (_texture != nullptr) {
            // One texel per screen pixel, so the picture stays sharp at any window size.
            _texture->Resize(width, height);
            camera->targetTexture = _texture.get();
        }
    }
    const std::uintptr_t texture = _texture != nullptr ? _texture->NativeTexture() : 0;
    // Without a camera an existing texture is not shown either, as it would hold an old picture.
    if (camera == nullptr || texture == 0) {
        context.drawList->AddRectFilled(min, max, color);
        return;
    }
    // GL rows run bottom to top; the draw list's run top to bottom.
    context.drawList->AddImage(reinterpret_cast<ImTextureID>(texture), min, max, ImVec2(0.0f, 1.0f),
                               ImVec2(1.0f, 0.0f), color);
}

}  // namespace engine::ui
