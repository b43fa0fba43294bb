/*
 * Paints a coloured band around objects in a view that is already drawn. For each enabled Outline,
 * Draw gathers the parts into `_parts`, ScreenArea reads them from there and turns their bounding
 * boxes into a pixel rectangle, and the mask and band steps both work inside that rectangle. All
 * outlines share one mask target, so each band must be painted before the next silhouette replaces
 * the mask. GL state is changed at the first outline that lands on screen and reset after the
 * last.
 */
#include "engine/render/gl/GlOutlinePass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/OutlineShaders.h"
#include "engine/render/gl/StandardShaders.h"
#include "engine/scene/Mesh.h"

namespace engine::gl {

namespace {

// Rings of samples at most this far apart along the band, and no more than this many: thin
// parts stay outlined, and a wide band on a tall phone screen stays cheap.
constexpr float kRingSpacing = 1.5f;
constexpr float kMaxRings = 4.0f;

}  // namespace

// Locations are looked up only for a program that built; if either fails, IsReady is false and
// Draw returns before using them.
GlOutlinePass::GlOutlinePass(const std::string& prelude) {
    if (_mask.Build("outline mask", prelude, shaders::kOutlineMaskVertex,
                    shaders::kOutlineMaskFragment)) {
        _at.maskModel = _mask.Location("modelMatrix");
        _at.maskViewProjection = _mask.Location("viewProjection");
    }
    if (_band.Build("outline band", prelude, shaders::kFullScreenVertex,
                    shaders::kOutlineBandFragment)) {
        _at.mask = _band.Location("mask");
        _at.area = _band.Location("area");
        _at.origin = _band.Location("origin");
        _at.radius = _band.Location("radius");
        _at.rings = _band.Location("rings");
        _at.color = _band.Location("color");
    }
    _parts.reserve(64);
}

// Projects each part's box rather than its triangles, so the rectangle may be larger than the
// silhouette. Every entry of `_parts` must have a filter with a mesh, since both are dereferenced
// unchecked.
bool GlOutlinePass::ScreenArea(const glm::mat4& viewProjection, int width, int height, int margin,
                               PixelArea& out) const {
    // Just in front of the eye: a box reaching behind it is cut there, so a part beside the
    // camera stays off screen and one around it covers the view.
    constexpr float kAhead = 1e-3f;
    // Starts inside out, so the first point sets both ends. If no point lies ahead of the eye it
    // stays that way, and the low/high test below answers false.
    glm::vec2 low(2.0f);
    glm::vec2 high(-2.0f);
    const auto add = [&low, &high](const glm::vec4& clip) {
        // Limits the huge quotients that a tiny w gives. Anything past 1 is off screen already, so
        // stopping at 2 does not change the result.
        const glm::vec2 ndc =
            glm::clamp(glm::vec2(clip) / clip.w, glm::vec2(-2.0f), glm::vec2(2.0f));
        low = glm::min(low, ndc);
        high = glm::max(high, ndc);
    };
    for (const MeshRenderer* part : _parts) {
        const Mesh& mesh = *part->Filter()->GetMesh();
        const glm::mat4 toClip =
            viewProjection * part->GetGameObject().GetTransform().LocalToWorldMatrix();
        const glm::vec3 lo = mesh.BoundsMin();
        const glm::vec3 hi = mesh.BoundsMax();
        glm::vec4 corners[8];
        for (int corner = 0; corner < 8; ++corner) {
            corners[corner] =
                toClip * glm::vec4((corner & 1) != 0 ? hi.x : lo.x, (corner & 2) != 0 ? hi.y : lo.y,
                                   (corner & 4) != 0 ? hi.z : lo.z, 1.0f);
            // Dividing by a negative w would mirror a corner behind the eye to the wrong side of
            // the screen.
            if (corners[corner].w >= kAhead) {
                add(corners[corner]);
            }
        }
        // The box's twelve edges where they cross the plane just ahead of the eye.
        for (int corner = 0; corner < 8; ++corner) {
            // Each bit is one box axis, and setting it leads to the neighbouring corner. Skipping
            // corners that have the bit visits each edge once: corner 0 pairs with 1, 2 and 4,
            // corner 7 with none.
            for (const int axis : {1, 2, 4}) {
                if ((corner & axis) != 0) {
                    continue;
                }
                const glm::vec4& a = corners[corner];
                const glm::vec4& b = corners[corner | axis];
                if ((a.w < kAhead) != (b.w < kAhead)) {
                    // Linear in w: from a.w = -1 to b.w = 3 the factor is 1.001 / 4, about 0.25.
                    // The ends lie on different sides, so the divisor is not zero.
                    add(a + (b - a) * ((kAhead - a.w) / (b.w - a.w)));
                }
            }
        }
    }
    low = glm::max(low, glm::vec2(-1.0f));
    high = glm::min(high, glm::vec2(1.0f));
    if (low.x >= high.x || low.y >= high.y) {
        return false;
    }
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // Rounds outward, then adds the margin and stops at the view's edge. In a view 800 wide with
    // margin 4, -0.5 to 0.5 gives 200 and 600, so 196 to 604.
    out.x0 = std::max(static_cast<int>(std::floor((low.x * 0.5f + 0.5f) * w)) - margin, 0);
    out.y0 = std::max(static_cast<int>(std::floor((low.y * 0.5f + 0.5f) * h)) - margin, 0);
    out.x1 = std::min(static_cast<int>(std::ceil((high.x * 0.5f + 0.5f) * w)) + margin, width - 1);
    out.y1 = std::min(static_cast<int>(std::ceil((high.y * 0.5f + 0.5f) * h)) + margin, height - 1);
    return out.x0 <= out.x1 && out.y0 <= out.y1;
}

int GlOutlinePass::Draw(const Camera& camera, const glm::mat4& viewProjection, unsigned framebuffer,
                        const Rect& viewport, unsigned emptyVertexArray) {
    if (Outline::AllEnabled().empty() || !IsReady()) {
        return 0;
    }
    const int width = static_cast<int>(std::lround(viewport.width));
    const int height = static_cast<int>(std::lround(viewport.height));
    const int originX = static_cast<int>(std::lround(viewport.x));
    const int originY = static_cast<int>(std::lround(viewport.y));
    if (width < 1 || height < 1) {
        return 0;
    }
    int drawCalls = 0;
    bool prepared = false;
    for (const Outline* outline : Outline::AllEnabled()) {
        if (!outline->HasGameObject() || !outline->GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        _parts.clear();
        outline->CollectParts(_parts);
        // Parts on layers this camera does not draw must go before the area is measured, or they
        // would enlarge it.
        std::erase_if(_parts, [&camera](const MeshRenderer* part) {
            return !camera.DrawsLayer(part->GetGameObject().GetLayer());
        });
        const float radius = outline->PixelWidth(static_cast<float>(height));
        PixelArea area{};
        // The margin leaves room for the band outside the silhouette: a radius of 2.5 gives 3 + 1
        // = 4 pixels.
        if (_parts.empty() || !ScreenArea(viewProjection, width, height,
                                          static_cast<int>(std::ceil(radius)) + 1, area)) {
            continue;
        }
        if (!prepared) {
            prepared = true;
            // Taking the larger of both sizes keeps views of different sizes from resizing the
            // target back and forth.
            _maskTarget.EnsureSize(std::max(width, _maskTarget.Width()),
                                   std::max(height, _maskTarget.Height()));
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glDepthMask(GL_FALSE);
        }
        const int areaWidth = area.x1 - area.x0 + 1;
        const int areaHeight = area.y1 - area.y0 + 1;

        // The silhouette, both faces, whatever hides it.
        _maskTarget.Bind();
        // The mask is drawn from its own corner, without the viewport's origin. Only the scissor
        // rectangle is set here; the scissor test must already be on for it to limit the clear and
        // the drawing.
        glViewport(0, 0, width, height);
        glScissor(area.x0, area.y0, areaWidth, areaHeight);
        // The previous outline's band may have left blending on.
        glDisable(GL_BLEND);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        _mask.Use();
        _mask.Set(_at.maskViewProjection, viewProjection);
        for (const MeshRenderer* part : _parts) {
            const GlMesh* gpu = GlMesh::Prepare(*part->Filter()->GetMesh());
            if (gpu == nullptr) {
                continue;
            }
            _mask.Set(_at.maskModel, part->GetGameObject().GetTransform().LocalToWorldMatrix());
            gpu->Draw();
            ++drawCalls;
        }

        // The band around it.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(originX, originY, width, height);
        // The area is relative to the view, so the origin is added for the real framebuffer:
        // origin 400 and x0 196 start at 596.
        glScissor(originX + area.x0, originY + area.y0, areaWidth, areaHeight);
        if (outline->color.w < 0.999f) {
            glEnable(GL_BLEND);
            // The separate alpha factors keep an opaque target opaque: 0.5 drawn over 1 gives 0.5
            // + 1 * 0.5 = 1.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        }
        _band.Use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _maskTarget.ColorTexture());
        _band.SetInt(_at.mask, 0);
        _band.Set(_at.area, glm::vec4(area.x0, area.y0, area.x1, area.y1));
        _band.Set(_at.origin, glm::vec2(originX, originY));
        _band.Set(_at.radius, radius);
        // A radius of 3 gives 2 rings; 10 would give 7 and is held at 4.
        _band.Set(_at.rings, std::clamp(std::ceil(radius / kRingSpacing), 1.0f, kMaxRings));
        _band.Set(_at.color, outline->color);
        // Replaces the vertex array the last mesh left bound; the three vertices take no data from
        // a buffer.
        glBindVertexArray(emptyVertexArray);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++drawCalls;
    }
    // Skipped when no outline reached the screen, as no state was changed then.
    if (prepared) {
        glBindVertexArray(0);
        glDisable(GL_BLEND);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(originX, originY, width, height);
        glScissor(originX, originY, width, height);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
    }
    return drawCalls;
}

}  // namespace engine::gl
