#pragma once
// An after-render pass of a camera. Every enabled behaviour on a camera's object that implements
// this runs after the camera has drawn, in component order: each gets the image so far and
// draws it into the next target, usually through Graphics::Blit with a material. The last one's
// destination is null: the camera's part of the screen. Windowed runs only.

namespace engine {

class RenderTexture;

class IImageEffect {
public:
    virtual ~IImageEffect() = default;
    virtual void OnRenderImage(const RenderTexture& source, RenderTexture* destination) = 0;
};

}  // namespace engine
