/*
 * Draws the particles of every system the camera can see, with one instanced draw per system. Draw
 * first collects the visible systems as batches, packs all their particles into one float array,
 * sorts the batches by distance and uploads the array once. Then it points the instance attributes
 * at each batch's slice in turn. The constructor prepares what stays the same between frames: the
 * corner strip, the vertex array and a white texture. The pass blends over what is in the target
 * and tests its depth, so solid objects must be drawn before it.
 */
#include "engine/render/gl/GlParticlePass.h"

#include <epoxy/gl.h>

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/ParticleShaders.h"

namespace engine::gl {

namespace {

// The packing loop and both attribute pointers in Draw rely on this order: attribute 1 takes the
// first four floats, attribute 2 the last two.
constexpr int kFloatsPerParticle = 6;  // position 3, size, life fraction, angle

}  // namespace

GlParticlePass::GlParticlePass(const std::string& prelude) {
    // A failed build returns before any GL object is made; the destructor tests `_vao` for that
    // case.
    if (!_program.Build("particles", prelude, shaders::kParticleVertex,
                        shaders::kParticleFragment)) {
        return;
    }
    _at.viewProjection = _program.Location("viewProjection");
    _at.cameraPosition = _program.Location("cameraPosition");
    _at.cameraRight = _program.Location("cameraRight");
    _at.cameraUp = _program.Location("cameraUp");
    _at.startColor = _program.Location("startColor");
    _at.midColor = _program.Location("midColor");
    _at.endColor = _program.Location("endColor");
    _at.shape = _program.Location("shape");
    _at.fogRange = _program.Location("fogRange");
    _at.fogColor = _program.Location("fogColor");
    _at.additive = _program.Location("additive");
    _at.texture = _program.Location("particleTexture");

    // In triangle strip order: two lower corners, then two upper ones, one unit across and centred
    // on zero.
    static constexpr float kCorners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_cornerBuffer);
    glGenBuffers(1, &_instanceBuffer);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _cornerBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // Enabled without a pointer, because Draw sets one for each batch. The divisors make both
    // advance once per particle, while the corners advance per vertex.
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribDivisor(1, 1);
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with only one level the texture would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);

    _batches.reserve(64);
    _instances.reserve(static_cast<std::size_t>(4096) * kFloatsPerParticle);
}

GlParticlePass::~GlParticlePass() {
    if (_vao != 0) {
        glDeleteVertexArrays(1, &_vao);
        glDeleteBuffers(1, &_cornerBuffer);
        glDeleteBuffers(1, &_instanceBuffer);
        glDeleteTextures(1, &_white);
    }
}

int GlParticlePass::Draw(const Camera& camera, const View& view, GlTextureCache& textures) {
    if (!IsReady()) {
        return 0;
    }
    _batches.clear();
    _instances.clear();
    const Frustum frustum(view.viewProjection);
    // Counts particles, not floats. Systems of 100 and 50 particles get `first` 0 and 100, and the
    // total of 150 needs 900 floats.
    std::size_t total = 0;
    for (const ParticleSystem* system : ParticleSystem::AllEnabled()) {
        // Skipping empty systems also keeps the index into `_instances` below within range.
        if (system->Particles().empty() || !system->HasGameObject()) {
            continue;
        }
        const GameObject& object = system->GetGameObject();
        if (!object.ActiveInHierarchy() || !camera.DrawsLayer(object.GetLayer()) ||
            !frustum.IntersectsSphere(system->BoundsCentre(), system->BoundsRadius())) {
            continue;
        }
        _batches.push_back(
            {system, glm::length(system->BoundsCentre() - view.cameraPosition), total});
        total += system->Particles().size();
    }
    // Returns before any GL state is touched.
    if (_batches.empty()) {
        return 0;
    }
    _instances.resize(total * kFloatsPerParticle);
    for (const Batch& batch : _batches) {
        // Packed before the sort; each batch carries its `first` along, so sorting moves no
        // particle data.
        float* out = &_instances[batch.first * kFloatsPerParticle];
        for (const Particle& p : batch.system->Particles()) {
            out[0] = p.position.x;
            out[1] = p.position.y;
            out[2] = p.position.z;
            out[3] = p.size;
            out[4] = std::min(p.LifeFraction(), 1.0f);
            out[5] = p.rotation;
            out += kFloatsPerParticle;
        }
    }
    // Insertion sort, far to near: stable and allocation-free.
    for (std::size_t i = 1; i < _batches.size(); ++i) {
        // Blending depends on order, so farther systems go first: distances 5, 9, 7 become 9, 7,
        // 5. Particles inside a system keep their stored order.
        for (std::size_t j = i; j > 0 && _batches[j].distance > _batches[j - 1].distance; --j) {
            std::swap(_batches[j], _batches[j - 1]);
        }
    }

    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const std::size_t bytes = _instances.size() * sizeof(float);
    // Grows to at least double and does not shrink: with 10000 bytes held, a need for 12000 gives
    // 20000, and a need for 30000 gives 30000.
    if (bytes > _instanceBufferBytes) {
        _instanceBufferBytes = std::max(bytes, _instanceBufferBytes * 2);
    }
    // A fresh store each time, so the driver need not wait for the last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceBufferBytes), nullptr,
                 GL_STREAM_DRAW);
    // Fills only the part in use; the store may be larger.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instances.data());

    // A camera without an object gets the identity rotation (w comes first), so right is +X and up
    // is +Y.
    const glm::quat turn =
        camera.HasGameObject() ? camera.GetTransform().GetRotation() : glm::quat(1, 0, 0, 0);
    _program.Use();
    _program.Set(_at.viewProjection, view.viewProjection);
    _program.Set(_at.cameraPosition, view.cameraPosition);
    _program.Set(_at.cameraRight, turn * glm::vec3(1, 0, 0));
    _program.Set(_at.cameraUp, turn * glm::vec3(0, 1, 0));
    // With fog off a zero range goes to the same program, so there is no second variant to build.
    _program.Set(_at.fogRange, view.fog ? view.fogRange : glm::vec2(0.0f));
    _program.Set(_at.fogColor, view.fogColor);
    _program.SetInt(_at.texture, 0);
    glBindVertexArray(_vao);
    glEnable(GL_DEPTH_TEST);
    // Depth is tested but not written: the scene can hide particles, but they do not cut holes in
    // one another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);

    int draws = 0;
    // Assumes no blend mode has the value -1, so the first batch sets the blend function and the
    // `additive` uniform.
    const ParticleBlend none = static_cast<ParticleBlend>(-1);
    ParticleBlend blend = none;
    for (const Batch& batch : _batches) {
        const ParticleSettings& s = batch.system->settings;
        if (s.blend != blend) {
            blend = s.blend;
            if (blend == ParticleBlend::Additive) {
                // Adds the colour scaled by its alpha and leaves the target's own alpha as it was.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            } else {
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
            }
            _program.Set(_at.additive, blend == ParticleBlend::Additive ? 1.0f : 0.0f);
        }
        const unsigned texture =
            s.texture.empty() ? 0 : textures.Get(s.texture, TextureUse::Sprite);
        // White also stands in when the cache answers 0 for a named texture.
        glBindTexture(GL_TEXTURE_2D, texture != 0 ? texture : _white);
        _program.Set(_at.startColor, s.startColor);
        _program.Set(_at.midColor, s.midColor);
        _program.Set(_at.endColor, s.endColor);
        _program.Set(_at.shape, glm::vec3(s.midTime, s.fadeIn, s.endSize));
        // A byte offset into the shared buffer: `first` = 100 gives 100 * 6 * 4 = 2400, and
        // attribute 2 starts at 2416. glVertexAttribPointer takes the buffer bound at the time of
        // the call, so `_instanceBuffer` must stay bound through this loop.
        const auto offset =
            static_cast<std::uintptr_t>(batch.first * kFloatsPerParticle * sizeof(float));
        const GLsizei stride = kFloatsPerParticle * sizeof(float);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset + 4 * sizeof(float)));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4,
                              static_cast<GLsizei>(batch.system->Particles().size()));
        ++draws;
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Sets fixed values rather than restoring saved ones: whatever draws next finds blending off,
    // depth writes and culling on.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    return draws;
}

}  // namespace engine::gl
