#pragma once
// An off-screen image with a depth buffer: a camera draws into one when it has image effects,
// and the whole frame goes through one when a screenshot is wanted.

#include <cstdint>
#include <vector>

#include "engine/render/RenderTexture.h"

namespace engine::gl {

class GlRenderTarget final : public RenderTexture {
public:
    GlRenderTarget() = default;
    ~GlRenderTarget() override;

    // Reallocates only when the size changes.
    void EnsureSize(int width, int height);
    void Resize(int width, int height) override { EnsureSize(width, height); }
    std::uintptr_t NativeTexture() const override { return _color; }
    void Bind() const;
    unsigned Framebuffer() const { return _framebuffer; }
    unsigned ColorTexture() const { return _color; }
    // Rows bottom to top, RGBA.
    void ReadPixels(std::vector<std::uint8_t>& out) const;
    bool ReadRgba(std::vector<std::uint8_t>& out) const override;

private:
    void Release();

    unsigned _framebuffer = 0;
    unsigned _color = 0;
    unsigned _depth = 0;
    int _context = 0;
};

}  // namespace engine::gl
