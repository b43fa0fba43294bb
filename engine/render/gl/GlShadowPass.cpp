/*
 * Renders the sun's depth map for one camera and keeps what is needed to look things up in it.
 * Render fits a box with FitSunShadow, collects the meshes that touch it, has EnsureMap supply a
 * texture of the right size, draws the casters and then stores the matrix, reach and bias for the
 * getters. The texture and framebuffer belong to the GL context that made them, so EnsureMap makes
 * them anew when the size or the context changes. Render changes the bound framebuffer and the
 * viewport without putting them back, so its caller must set both before drawing on.
 */
#include "engine/render/gl/GlShadowPass.h"

#include <epoxy/gl.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SunShadowFit.h"
#include "engine/render/gl/GlContextLife.h"
#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/ShadowShaders.h"

namespace engine::gl {

GlShadowPass::GlShadowPass(std::string prelude) : _prelude(std::move(prelude)) {
    _casters.reserve(1024);
}

GlShadowPass::~GlShadowPass() {
    Release();
}

// Deletes the GL objects only while the context that made them is current: in another context the
// same numbers could name other objects. The fields are reset either way, and _filtered goes back
// to -1 because a new texture starts without the chosen filter.
void GlShadowPass::Release() {
    if (_context != 0 && _context == GlContextLife::Current()) {
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteTextures(1, &_depth);
    }
    _framebuffer = _depth = 0;
    _resolution = 0;
    _filtered = -1;
    _context = 0;
}

// Tries the build once and remembers a failure through _tried, so later calls neither compile
// again nor repeat the message.
const GlProgram* GlShadowPass::Program() {
    if (!_tried) {
        _tried = true;
        if (_program.Build("shadow", _prelude, shaders::kShadowVertex, shaders::kShadowFragment)) {
            _mvp = _program.Location("modelViewProjection");
        } else {
            Console::Error("The shadow shader does not build; the sun casts no shadows");
        }
    }
    return _program.IsValid() ? &_program : nullptr;
}

int GlShadowPass::ClampedResolution(const RenderSettings& settings) {
    // A setting of 100 gives 256 and one of 8192 gives 4096; values between the limits pass
    // unchanged.
    return std::clamp(settings.shadowResolution, 256, 4096);
}

bool GlShadowPass::EnsureMap(int resolution) {
    if (Program() == nullptr) {
        return false;
    }
    // The map is kept only if both its size and its context still match.
    if (_framebuffer != 0 && resolution == _resolution && _context == GlContextLife::Current()) {
        return true;
    }
    Release();
    _context = GlContextLife::Current();
    _resolution = resolution;
    glGenTextures(1, &_depth);
    glBindTexture(GL_TEXTURE_2D, _depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a shadow sampler returns the result of reference <= stored depth instead
    // of the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth, 0);
    // There is no colour attachment, so drawing and reading colour are both switched off; desktop
    // GL 3.3 may otherwise report the framebuffer as incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Console::Error("The shadow map cannot be made; the sun casts no shadows");
        // Frees the half-made objects and zeroes _framebuffer, so the early return above cannot
        // take them for a usable map.
        Release();
        _program.Forget();
        return false;
    }
    return true;
}

void GlShadowPass::Prepare(const RenderSettings& settings) {
    if (!settings.shadows || !EnsureMap(ClampedResolution(settings))) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // glClear obeys the depth mask, so with depth writes off the clear would do nothing.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlShadowPass::Render(const Camera& camera, const Light& light,
                          const RenderSettings& settings) {
    // Reset before the early returns, so a call that draws nothing also reports zero draws.
    _drawCalls = 0;
    if (!settings.shadows || light.intensity <= 0.0f || !light.HasGameObject()) {
        return false;
    }
    const int resolution = ClampedResolution(settings);
    SunShadowView view;
    if (camera.HasGameObject()) {
        view.eye = camera.GetTransform().GetPosition();
        view.forward = camera.GetTransform().Forward();
    }
    view.fieldOfView = camera.fieldOfView;
    view.aspect = camera.Aspect();
    view.nearPlane = camera.nearClipPlane;
    // The map never reaches past the far plane: a shadow reach of 150 with a far plane at 100
    // covers 100.
    view.distance =
        std::min(SunShadowReach(settings.shadowDistance, camera.fieldOfView, view.aspect),
                 camera.farClipPlane);
    const SunShadowFit fit = FitSunShadow(view, light.GetTransform().GetRotation(), resolution);

    _casters.clear();
    // Casters are tested against the light's box and not the camera's frustum, so an object
    // outside the picture can still throw its shadow into it.
    const Frustum frustum(fit.viewProjection);
    for (MeshRenderer* renderer : MeshRenderer::AllEnabled()) {
        if (!renderer->HasGameObject()) {
            continue;
        }
        const GameObject& object = renderer->GetGameObject();
        const Material& material = renderer->material;
        // An alpha below 0.999 counts as transparent and casts no shadow.
        if (!material.lit || material.color.w < 0.999f || !object.ActiveInHierarchy() ||
            !camera.DrawsLayer(object.GetLayer())) {
            continue;
        }
        MeshFilter* filter = renderer->Filter();
        const Mesh* mesh = filter != nullptr ? filter->GetMesh() : nullptr;
        if (mesh == nullptr || mesh->Indices().empty()) {
            continue;
        }
        const glm::mat4& model = object.GetTransform().LocalToWorldMatrix();
        const glm::vec3 localCentre = (mesh->BoundsMin() + mesh->BoundsMax()) * 0.5f;
        const glm::vec3 centre = glm::vec3(model * glm::vec4(localCentre, 1.0f));
        // The longest of the matrix's three axes scales the radius, so the sphere still encloses
        // an unevenly scaled mesh. A box from -1 to 1 on each axis has a half diagonal of about
        // 1.73; scaled by (1, 2, 3) its radius becomes about 5.2.
        const float scale =
            std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                      glm::length(glm::vec3(model[2]))});
        const float radius = glm::length(mesh->BoundsMax() - localCentre) * scale;
        if (!frustum.IntersectsSphere(centre, radius)) {
            continue;
        }
        if (const GlMesh* gpu = GlMesh::Prepare(*mesh)) {
            // Holds a pointer to the transform's own matrix, so nothing may move or destroy the
            // object before the draw loop below has run.
            _casters.push_back({gpu, &model});
        }
    }
    const bool extra = _extra != nullptr && _extra->HasShadowCasters(camera);
    // EnsureMap comes last, so a view without casters makes no map and leaves the GL state alone.
    if ((_casters.empty() && !extra) || !EnsureMap(resolution)) {
        return false;
    }
    // The filter is stored in the texture, so it is set only after a change or on a new map.
    if (_filtered != (settings.shadowFiltered ? 1 : 0)) {
        _filtered = settings.shadowFiltered ? 1 : 0;
        // Linear with comparison makes each lookup a filtered test of the 2 x 2 nearest
        // texels: soft edges, at several times the cost of one test on a software rasteriser.
        const GLint filter = settings.shadowFiltered ? GL_LINEAR : GL_NEAREST;
        glBindTexture(GL_TEXTURE_2D, _depth);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // The scissor test limits clears as well as draws; left on, it would leave old depth in part
    // of the map.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, resolution, resolution);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    _program.Use();
    for (const Caster& caster : _casters) {
        const glm::mat4& model = *caster.model;
        // A mirrored model, such as one scaled by (-1, 1, 1), has a negative determinant and its
        // triangles wind the other way. Swapping the front face keeps the same side culled.
        glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW);
        _program.Set(_mvp, fit.viewProjection * model);
        caster.mesh->Draw();
        ++_drawCalls;
    }
    if (extra) {
        _drawCalls += _extra->DrawShadowCasters(camera, fit.viewProjection);
    }
    // Puts back clockwise front faces and back-face culling, which the loop and the pass had
    // changed.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    // Reached only after a map was drawn; when Render returns false the getters still give the
    // values of an earlier map. For the depth bias below, a texel of 0.05 over a depth range of
    // 200 gives 0.5 * 0.05 / 200 = 0.000125.
    _matrix = fit.viewProjection;
    _reach = view.distance;
    // Half a texel of depth on top of the normal offset covers the filter's reach on slopes.
    _params = glm::vec3(1.0f / static_cast<float>(resolution), fit.texel,
                        0.5f * fit.texel / fit.depthRange);
    return true;
}

}  // namespace engine::gl
