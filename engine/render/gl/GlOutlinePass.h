#pragma once
// Draws the band of every enabled Outline that a camera sees, after the camera's scene: the
// object's silhouette goes into a mask image (no depth test, so the whole silhouette counts),
// then one full-view pass, cut to the object's rectangle on screen, paints the pixels around
// it. The band's thickness is in pixels, so it stays a thin line however near the camera is.

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/platform/Screen.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderTarget.h"

namespace engine {
class Camera;
class MeshRenderer;
}  // namespace engine

namespace engine::gl {

class GlOutlinePass {
public:
    explicit GlOutlinePass(const std::string& prelude);
    bool IsReady() const { return _mask.IsValid() && _band.IsValid(); }

    // Into `framebuffer` within `viewport` (its pixels), which the camera has just drawn. Leaves
    // the depth test, culling and scissor as the scene pass has them, blending off. Answers the
    // draw calls made.
    int Draw(const Camera& camera, const glm::mat4& viewProjection, unsigned framebuffer,
             const Rect& viewport, unsigned emptyVertexArray);

private:
    struct PixelArea {
        int x0, y0, x1, y1;  // inclusive, view pixels
    };
    // Where the parts land in a `width` x `height` view, grown by `margin`; false when off it.
    bool ScreenArea(const glm::mat4& viewProjection, int width, int height, int margin,
                    PixelArea& out) const;

    GlProgram _mask;
    GlProgram _band;
    struct {
        int maskModel, maskViewProjection;
        int mask, area, origin, radius, rings, color;
    } _at{};
    GlRenderTarget _maskTarget;         // grows to the largest view, never shrinks
    std::vector<MeshRenderer*> _parts;  // scratch, reused every frame
};

}  // namespace engine::gl
