#pragma once
// Shows what a camera draws, in its rectangle: the image owns a render texture the size of its
// rectangle on screen, makes it the camera's target and draws it through the UI's draw list.
// The camera should be an offscreen one (usually inside a UiStage below the image). Headless
// there is no texture and the image is a plain rectangle of its colour. Disabling the image
// stops the camera's drawing; destroying it frees the texture.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class CameraImage final : public Graphic {
public:
    CameraImage() : Graphic(false) {}

    Camera* GetCamera() const { return _camera.Get(); }
    void SetCamera(Camera* camera);
    // Null headless, and before the image is first drawn.
    const RenderTexture* GetTexture() const { return _texture.get(); }

    void Draw(UiDrawContext& context, const UiDrawItem& item) override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class V>
    void Reflect(V& v) {
        Graphic::Reflect(v);
        v("camera", _camera);
    }

private:
    void ReleaseCamera();

    Ref<Camera> _camera;
    std::unique_ptr<RenderTexture> _texture;
};

}  // namespace engine::ui
