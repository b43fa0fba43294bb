/*
 * Draws a frame: the cameras that render into textures first, then the screen cameras from lowest
 * to highest depth, with image effects between a camera and the screen where it has them.
 * RenderCamera fills the shared _view, CollectDrawItems culls the meshes and splits them into
 * opaque and transparent lists, and DrawItems sends _view to the shader variants it uses. The
 * order within a camera matters: shadows before surfaces, opaque before sky, blended surfaces and
 * particles after that. Blit, registered with Graphics, finds the screen through
 * _screenFramebuffer and _screenViewport, so RenderCameras sets these before the effects run.
 */
#include "engine/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/IImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Vegetation.h"
#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/GlShaderProgram.h"
#include "engine/render/gl/GlSurfacePrograms.h"
#include "engine/render/gl/GlWarmUp.h"
#include "engine/render/gl/StandardShaders.h"

namespace engine::gl {

namespace {

// Sets the scissor box along with the viewport, because glClear ignores the viewport and would
// otherwise wipe the pixels of other cameras. The box takes effect only while GL_SCISSOR_TEST is
// enabled. Each value is rounded on its own: x 10.6 and width 99.5 become 11 and 100.
void SetViewport(const Rect& r) {
    const auto x = static_cast<GLint>(std::lround(r.x));
    const auto y = static_cast<GLint>(std::lround(r.y));
    const auto w = static_cast<GLsizei>(std::lround(r.width));
    const auto h = static_cast<GLsizei>(std::lround(r.height));
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
}

}  // namespace

// Members are initialised in declaration order, so _prelude has to be declared before the passes
// that read it. When the shaders do not build, the constructor returns early and leaves the
// renderer unregistered as blitter and render texture source.
GlRenderer::GlRenderer(std::string prelude, std::filesystem::path resourcesRoot)
    : _prelude(std::move(prelude)),
      _surfaces(_prelude),
      _outlines(_prelude),
      _shadows(_prelude),
      _sky(_prelude),
      _particles(_prelude),
      _terrain(_prelude),
      _instanced(_prelude),
      _textures(std::move(resourcesRoot)) {
    // The plainest variant proves the surface shader builds here; the others follow in the
    // warm-up.
    if (_surfaces.Get(0) == nullptr ||
        !_copy.Build("copy", _prelude, shaders::kFullScreenVertex, shaders::kCopyFragment)) {
        Console::Error("The renderer's shaders do not build; nothing will be drawn");
        return;
    }
    glGenVertexArrays(1, &_emptyVertexArray);
    WarmUpDriver(
        _surfaces,
        {_shadows.Program(), _sky.Program(), _terrain.VariantProgram(0), _terrain.VariantProgram(1),
         _terrain.VariantProgram(2), _terrain.VariantProgram(3)},
        _emptyVertexArray);
    _shadows.Prepare(RenderSettings::Current());
    _cameras.reserve(8);
    _textureCameras.reserve(4);
    _opaque.reserve(1024);
    _transparent.reserve(256);
    _effects.reserve(4);
    _shadows.SetExtraCasters(&_instanced);
    Graphics::SetBlitter(this);
    RenderTextures::SetSource(this);
}

GlRenderer::~GlRenderer() {
    RenderTextures::SetSource(nullptr);
    Graphics::SetBlitter(nullptr);
    if (_emptyVertexArray != 0) {
        glDeleteVertexArrays(1, &_emptyVertexArray);
    }
}

void GlRenderer::PrefetchScene() {
    _terrain.Prefetch(_textures);
    for (Vegetation* vegetation : Vegetation::AllEnabled()) {
        vegetation->PlaceAhead(RenderSettings::Current().vegetationDensity);
    }
}

void GlRenderer::RenderCameras(unsigned framebuffer, int width, int height) {
    _drawCalls = 0;
    _stats = {};
    if (!IsReady()) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    _screenFramebuffer = framebuffer;
    _cameras.clear();
    _textureCameras.clear();
    for (Camera* camera : Camera::AllEnabled()) {
        (camera->DrawsToTexture() ? _textureCameras : _cameras).push_back(camera);
    }
    // Texture cameras go first so that screen cameras can show this frame's images. They are not
    // sorted by depth and get no image effects.
    RenderTextureCameras();
    // Insertion sort: stable (equal depths keep their enabling order) and allocation-free.
    for (std::size_t i = 1; i < _cameras.size(); ++i) {
        // Strictly less, so equal depths are not swapped: depths 0, 1, 0 become 0, 0, 1, with the
        // third camera stopping behind the first.
        for (std::size_t j = i; j > 0 && _cameras[j]->depth < _cameras[j - 1]->depth; --j) {
            std::swap(_cameras[j], _cameras[j - 1]);
        }
    }
    // Black wherever no camera's viewport reaches; a full-screen camera that clears makes it
    // unnecessary (a whole-screen clear is not free on a software rasteriser).
    const bool covered = !_cameras.empty() &&
                         (_cameras.front()->clearFlags == CameraClearFlags::SolidColor ||
                          _cameras.front()->clearFlags == CameraClearFlags::Sky) &&
                         _cameras.front()->rect == glm::vec4(0, 0, 1, 1);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    // glClear obeys the depth mask and the scissor box, hence depth writes on here and the scissor
    // test off above.
    if (!covered) {
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_SCISSOR_TEST);
    for (Camera* camera : _cameras) {
        const Rect pixels = camera->PixelRect();
        if (pixels.width < 1.0f || pixels.height < 1.0f) {
            continue;
        }
        // This clear covers the whole framebuffer, not just the camera's rectangle, so it blackens
        // the bars and also replaces whatever cameras of lower depth have drawn.
        if (camera->letterbox && camera->rect != glm::vec4(0, 0, 1, 1)) {
            glDisable(GL_SCISSOR_TEST);
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glViewport(0, 0, width, height);
            glDepthMask(GL_TRUE);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glEnable(GL_SCISSOR_TEST);
        }
        CollectEffects(*camera);
        if (_effects.empty()) {
            RenderCamera(*camera, framebuffer, pixels);
            continue;
        }
        // Through the effects: the camera draws into its own image, each effect passes it on,
        // the last one onto the screen.
        const int w = static_cast<int>(std::lround(pixels.width));
        const int h = static_cast<int>(std::lround(pixels.height));
        // The image is only as large as the camera's rectangle, so the camera draws at its origin
        // and the offset on screen comes back through _screenViewport.
        _effectTargets[0].EnsureSize(w, h);
        RenderCamera(*camera, _effectTargets[0].Framebuffer(),
                     {0, 0, static_cast<float>(w), static_cast<float>(h)});
        _screenViewport = pixels;
        // The two targets swap roles after each effect, so the image being read is not the one
        // being written. Three effects go 0 to 1, 1 to 0, then 0 to the screen; a single effect
        // goes straight from 0 to the screen and leaves target 1 untouched.
        int source = 0;
        for (std::size_t i = 0; i < _effects.size(); ++i) {
            const bool last = i + 1 == _effects.size();
            GlRenderTarget* destination = last ? nullptr : &_effectTargets[1 - source];
            if (destination != nullptr) {
                destination->EnsureSize(w, h);
            }
            _effects[i]->OnRenderImage(_effectTargets[source], destination);
            source = 1 - source;
        }
    }
    glDisable(GL_SCISSOR_TEST);
    // Hands the whole framebuffer back, so a later Blit without a destination fills all of it
    // rather than the last camera's rectangle.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    _screenViewport = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

// RenderTextureCameras and Blit cast to GlRenderTarget without a check, so the render textures
// they are given must be of this type.
std::unique_ptr<RenderTexture> GlRenderer::CreateRenderTexture() {
    return std::make_unique<GlRenderTarget>();
}

void GlRenderer::RenderTextureCameras() {
    for (Camera* camera : _textureCameras) {
        auto* target = static_cast<GlRenderTarget*>(camera->targetTexture);
        // A target without storage has framebuffer 0, which GL takes for the window's, so such a
        // camera is skipped.
        if (target == nullptr || target->Framebuffer() == 0) {
            continue;
        }
        const Rect pixels = camera->PixelRect();
        if (pixels.width < 1.0f || pixels.height < 1.0f) {
            continue;
        }
        RenderCamera(*camera, target->Framebuffer(), pixels);
    }
}

// Effects run in the order of the object's components. One that is not also a Behaviour has no
// enabled flag to ask and counts as on. A camera without a game object gets no effects.
void GlRenderer::CollectEffects(const Camera& camera) {
    _effects.clear();
    if (!camera.HasGameObject()) {
        return;
    }
    for (const auto& component : camera.GetGameObject().Components()) {
        auto* effect = dynamic_cast<IImageEffect*>(component.get());
        const auto* behaviour = dynamic_cast<const Behaviour*>(component.get());
        if (effect != nullptr && (behaviour == nullptr || behaviour->IsEnabled())) {
            _effects.push_back(effect);
        }
    }
}

// Sets depth, culling and colour mask afresh for each camera, because a Blit for the previous one
// leaves culling off. The shadow pass runs before the framebuffer and viewport are set, so that
// whatever it binds does not disturb them.
void GlRenderer::RenderCamera(Camera& camera, unsigned framebuffer, const Rect& viewport) {
    const RenderSettings& settings = RenderSettings::Current();
    const bool sky = settings.sky && camera.clearFlags == CameraClearFlags::Sky;
    const Light* light = Light::Main();
    _view.shadowed = light != nullptr && _shadows.Render(camera, *light, settings);
    _drawCalls += _shadows.DrawCallsLastRender();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glEnable(GL_SCISSOR_TEST);
    SetViewport(viewport);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // An off-screen image may still hold an earlier frame, so without a sky it is cleared to the
    // background colour even when the camera asks to clear only depth or nothing. On the screen
    // such a camera draws over the ones before it.
    const bool ownImage = framebuffer != _screenFramebuffer;
    if (sky) {
        // The sky covers every pixel the meshes leave.
        glClear(GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClearFlags::SolidColor ||
               camera.clearFlags == CameraClearFlags::Sky || ownImage) {
        const glm::vec4& c = camera.backgroundColor;
        glClearColor(c.x, c.y, c.z, c.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    const glm::vec3 cameraPosition =
        camera.HasGameObject() ? camera.GetTransform().GetPosition() : glm::vec3(0.0f);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    ++_cameraStamp;
    _view.viewProjection = viewProjection;
    _view.cameraPosition = cameraPosition;
    _view.ambientLight = glm::vec3(settings.ambientLight);
    _view.groundAmbientLight = glm::vec3(settings.groundAmbientLight);
    _view.exposure = settings.exposure;
    if (_view.shadowed) {
        // Unit 1 holds the shadow map while the meshes are drawn, matching the sampler number
        // DrawItems sets. Unit 0 is made active again for the colour textures.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, _shadows.DepthTexture());
        glActiveTexture(GL_TEXTURE0);
    }
    _view.fog = settings.fog;
    _view.fogColor = glm::vec3(settings.fogColor);
    _view.fogRange = glm::vec2(settings.fogStartDistance, settings.fogEndDistance);
    if (const Light* light = Light::Main()) {
        _view.towardLight = -glm::normalize(light->Direction());
        _view.lightColor = glm::vec3(light->color) * light->intensity;
    } else {
        _view.towardLight = glm::vec3(0, 1, 0);
        _view.lightColor = glm::vec3(0.0f);
    }
    // Has to follow the fog and shadow settings above, because it picks shader features from
    // _view.
    CollectDrawItems(camera, viewProjection);
    // Front to back, so the depth test throws away hidden pixels before they are shaded.
    std::sort(_opaque.begin(), _opaque.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });

    glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);  // the colour of meshes without colours
    glDisable(GL_BLEND);
    DrawItems(_opaque);
    _drawCalls += _instanced.Draw(
        camera,
        {_view.viewProjection, _view.cameraPosition, _view.towardLight, _view.lightColor,
         _view.ambientLight, _view.groundAmbientLight, _view.exposure, _view.fog, _view.fogColor,
         _view.fogRange, _view.shadowed, _shadows.ShadowMatrix(), _shadows.Params()},
        _stats);
    // The ground after what stands on it: the depth test skips the pixels they cover.
    const bool groundShadowed = _view.shadowed && settings.terrainShadows;
    _drawCalls += _terrain.Draw(
        camera,
        {_view.viewProjection, _view.cameraPosition, _view.towardLight, _view.lightColor,
         _view.ambientLight, _view.fog, _view.fogColor, _view.fogRange,
         groundShadowed ? _shadows.DepthTexture() : 0u, _shadows.ShadowMatrix(), _shadows.Params(),
         groundShadowed ? _shadows.Reach() : 0.0f, settings.terrainLodScale},
        _textures);
    _stats.programBinds += _terrain.ProgramBindsLastDraw();
    // After the opaque meshes, so only the pixels they left open are shaded.
    if (sky) {
        const glm::vec3 sunColor = light != nullptr ? glm::vec3(light->color) : glm::vec3(0.0f);
        _sky.Draw(viewProjection, _view.towardLight, sunColor, settings, _emptyVertexArray);
        ++_drawCalls;
    }
    if (!_transparent.empty()) {
        // Farthest first, because blending mixes each surface with what is already behind it. The
        // distance is to the centre of the bounds, so the order is per object, not per triangle.
        std::sort(_transparent.begin(), _transparent.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque image stays opaque: alpha 0.5 over 1 gives
        // 0.5 + 1 x 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawItems(_transparent);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    _drawCalls += _particles.Draw(
        camera, {viewProjection, cameraPosition, _view.fog, _view.fogColor, _view.fogRange},
        _textures);
    _drawCalls += _outlines.Draw(camera, viewProjection, framebuffer, viewport, _emptyVertexArray);
    glBindVertexArray(0);
}

// Fills both lists with the meshes that this camera's layers and frustum let through. Each item
// keeps pointers to the renderer, mesh and model matrix, so these must stay in place until
// DrawItems is done; the lists are rebuilt for each camera.
void GlRenderer::CollectDrawItems(const Camera& camera, const glm::mat4& viewProjection) {
    _opaque.clear();
    _transparent.clear();
    const Frustum frustum(viewProjection);
    const glm::vec3 eye =
        camera.HasGameObject() ? camera.GetTransform().GetPosition() : glm::vec3(0.0f);
    for (MeshRenderer* renderer : MeshRenderer::AllEnabled()) {
        if (!renderer->HasGameObject()) {
            continue;
        }
        const GameObject& object = renderer->GetGameObject();
        if (!object.ActiveInHierarchy() || !camera.DrawsLayer(object.GetLayer())) {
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
        const float scale =
            std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                      glm::length(glm::vec3(model[2]))});
        // Half the diagonal of the bounds, scaled by the longest axis, as a smaller factor could
        // cull a stretched mesh that is still in view. Bounds of -1 to 1 have a half diagonal of
        // 1.73; with scale (1, 3, 2) the radius is 5.2.
        const float radius = glm::length(mesh->BoundsMax() - localCentre) * scale;
        if (!frustum.IntersectsSphere(centre, radius)) {
            continue;
        }
        const Material& material = renderer->material;
        const unsigned texture =
            material.texture.empty() ? 0 : _textures.Get(material.texture, TextureUse::Surface);
        const unsigned features =
            (material.lit ? GlSurfacePrograms::kLit : 0u) |
            (texture != 0 ? GlSurfacePrograms::kTextured : 0u) |
            (_view.fog ? GlSurfacePrograms::kFog : 0u) |
            (_view.shadowed && material.lit ? GlSurfacePrograms::kShadowed : 0u);
        const DrawItem item{renderer, mesh, &model, glm::length(centre - eye), texture, features};
        // Alpha just under 1 still counts as opaque: 0.9995 goes to the opaque list, 0.5 to the
        // transparent one. The texture's own alpha is not looked at, so a see-through texture
        // needs material.transparent.
        const bool blended = material.transparent || material.color.w < 0.999f;
        (blended ? _transparent : _opaque).push_back(item);
    }
}

void GlRenderer::DrawItems(const std::vector<DrawItem>& items) {
    GlSurfacePrograms::Variant* current = nullptr;
    for (const DrawItem& item : items) {
        const GlMesh* gpu = GlMesh::Prepare(*item.mesh);
        GlSurfacePrograms::Variant* variant = _surfaces.Get(item.features);
        if (gpu == nullptr || variant == nullptr) {
            continue;
        }
        const GlProgram& program = variant->program;
        if (variant != current) {
            current = variant;
            program.Use();
            ++_stats.programBinds;
            // Uniforms stay in a program after another is bound, so the per-camera values are sent
            // once per variant and camera: items using variants A, B, A bind three times but
            // upload these twice. RenderCamera raises _cameraStamp to make the stored stamps out
            // of date.
            if (variant->cameraStamp != _cameraStamp) {
                variant->cameraStamp = _cameraStamp;
                const auto& at = variant->at;
                program.Set(at.viewProjection, _view.viewProjection);
                program.Set(at.cameraPosition, _view.cameraPosition);
                program.SetInt(at.mainTexture, 0);
                program.Set(at.ambientLight, _view.ambientLight);
                program.Set(at.towardLight, _view.towardLight);
                program.Set(at.lightColor, _view.lightColor);
                program.Set(at.fogColor, _view.fogColor);
                program.Set(at.fogRange, _view.fogRange);
                program.Set(at.groundAmbientLight, _view.groundAmbientLight);
                program.Set(at.exposure, _view.exposure);
                program.SetInt(at.shadowMap, 1);
                program.Set(at.shadowMatrix, _shadows.ShadowMatrix());
                program.Set(at.shadowParams, _shadows.Params());
            }
        }
        const auto& at = variant->at;
        const Material& material = item.renderer->material;
        const glm::mat4& model = *item.model;
        // A mirroring scale turns the triangles around.
        glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CCW : GL_CW);
        program.Set(at.model, model);
        // The inverse transpose keeps normals at right angles to the surface when the scale is
        // uneven; the model matrix itself would tilt them.
        program.Set(at.normalMatrix, glm::inverseTranspose(glm::mat3(model)));
        program.Set(at.color, material.color);
        program.Set(at.tiling, material.tiling);
        if (item.texture != 0) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, item.texture);
            ++_stats.textureBinds;
        }
        gpu->Draw();
        ++_drawCalls;
        ++_stats.vertexArrayBinds;
        _stats.triangles += static_cast<int>(item.mesh->TriangleCount());
    }
    // The loop leaves the winding of the last mesh behind, and a mirrored one would turn culling
    // around for whatever is drawn next.
    glFrontFace(GL_CW);
}

// Draws the source over all of the destination, or over _screenViewport when that is null. A
// material's own shader replaces the plain copy if it can be prepared; otherwise the copy is used
// and the material's properties are ignored.
void GlRenderer::Blit(const RenderTexture& source, RenderTexture* destination,
                      const Material* material) {
    const auto& from = static_cast<const GlRenderTarget&>(source);
    if (destination != nullptr) {
        auto& to = static_cast<GlRenderTarget&>(*destination);
        to.Bind();
        SetViewport({0, 0, static_cast<float>(to.Width()), static_cast<float>(to.Height())});
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, _screenFramebuffer);
        SetViewport(_screenViewport);
    }
    const GlProgram* program = &_copy;
    if (material != nullptr && material->GetShader() != nullptr) {
        if (const GlProgram* own = GlShaderProgram::Prepare(*material->GetShader(), _prelude)) {
            program = own;
        }
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    program->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, from.ColorTexture());
    program->SetInt(program->Location("sourceImage"), 0);
    program->Set(program->Location("sourceSize"),
                 glm::vec2(static_cast<float>(from.Width()), static_cast<float>(from.Height())));
    if (material != nullptr && program != &_copy) {
        for (const Material::Property& property : material->Properties()) {
            program->SetVectorByType(property.name, property.value);
        }
    }
    // Three vertices make one triangle that covers the target. No attributes are supplied, so the
    // vertex shader has to work out positions by itself, yet a core profile still wants a vertex
    // array bound.
    glBindVertexArray(_emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace engine::gl
