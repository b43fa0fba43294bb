#pragma once
// Draws every enabled ParticleSystem a camera sees, after the scene's transparent surfaces:
// the particles of all of them go up in one streamed buffer per camera, then one instanced draw
// per emitter, farthest emitter first, each with its own blending (alpha or additive) and
// texture. Depth is tested but not written, so particles never hide one another.

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/gl/GlProgram.h"

namespace engine {
class Camera;
class ParticleSystem;
}  // namespace engine

namespace engine::gl {

class GlTextureCache;

class GlParticlePass {
public:
    struct View {
        glm::mat4 viewProjection{1.0f};
        glm::vec3 cameraPosition{0.0f};
        bool fog = false;
        glm::vec3 fogColor{0.0f};
        glm::vec2 fogRange{0.0f};
    };

    explicit GlParticlePass(const std::string& prelude);
    ~GlParticlePass();
    GlParticlePass(const GlParticlePass&) = delete;
    GlParticlePass& operator=(const GlParticlePass&) = delete;

    bool IsReady() const { return _program.IsValid(); }

    // Leaves depth test on, depth writes on, blending off. Answers the draw calls made.
    int Draw(const Camera& camera, const View& view, GlTextureCache& textures);

private:
    struct Batch {
        const ParticleSystem* system;
        float distance;
        std::size_t first;  // particle index in the streamed buffer
    };

    GlProgram _program;
    struct {
        int viewProjection, cameraPosition, cameraRight, cameraUp;
        int startColor, midColor, endColor, shape, fogRange, fogColor, additive, texture;
    } _at{};
    unsigned _vao = 0;
    unsigned _cornerBuffer = 0;
    unsigned _instanceBuffer = 0;
    std::size_t _instanceBufferBytes = 0;
    unsigned _white = 0;  // for an emitter whose texture is missing

    // Scratch, reused every frame; grows to the most particles ever seen at once, never shrinks.
    std::vector<Batch> _batches;
    std::vector<float> _instances;
};

}  // namespace engine::gl
