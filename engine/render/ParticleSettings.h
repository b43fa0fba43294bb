#pragma once
// How an emitter looks and moves, as authored in JSON: how many particles it keeps at most, when
// it sends them (a steady rate, a rate per metre it travels, timed bursts), how they start
// (speed, a cone around a direction, a sphere around the emitter), what acts on them (gravity,
// drag) and how their size and colour change over their life.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/EnumNames.h"

namespace engine {

enum class ParticleBlend { Alpha, Additive };
ENGINE_ENUM_NAMES(ParticleBlend, Alpha, Additive)

struct ParticleBurst {
    float time = 0.0f;  // seconds into the emitter's cycle
    int count = 10;

    template <class V>
    void Reflect(V& v) {
        v("time", time);
        v("count", count);
    }
};

struct ParticleSettings {
    int capacity = 64;          // the pool, allocated once; never grows
    float duration = 1.0f;      // one cycle, seconds
    bool loop = true;           // otherwise the emitter stops after one cycle
    float rate = 10.0f;         // particles per second
    float ratePerMetre = 0.0f;  // particles per metre the emitter travels
    float minSpeed = 0.0f;      // the emitter sends nothing per metre while slower (m/s)
    std::vector<ParticleBurst> bursts;
    glm::vec2 lifetime{1.0f, 1.0f};         // seconds, random between
    glm::vec2 speed{1.0f, 2.0f};            // m/s, random between
    glm::vec3 direction{0.0f, 1.0f, 0.0f};  // in the emitter's axes
    float coneAngle = 25.0f;                // degrees off `direction`; 180 sends every way
    float spawnRadius = 0.0f;               // starts inside this sphere around the emitter
    glm::vec3 gravity{0.0f};                // m/s², world
    float drag = 0.0f;                      // 1/s, slows them toward rest
    glm::vec2 startSize{0.5f, 0.5f};        // metres, random between
    float endSize = 1.0f;                   // the size at the end of life, times the start
    glm::vec2 spin{0.0f, 0.0f};             // degrees per second, random between (either way)
    glm::vec4 startColor{1.0f};
    glm::vec4 midColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float midTime = 0.5f;  // where in the life (0..1) midColor is reached
    float fadeIn = 0.0f;   // the first part of the life (0..1) in which alpha rises from zero
    ParticleBlend blend = ParticleBlend::Alpha;
    std::string texture = "Textures/Particles/SoftRound";
    std::uint32_t seed = 1;

    template <class V>
    void Reflect(V& v) {
        v("capacity", capacity);
        v("duration", duration);
        v("loop", loop);
        v("rate", rate);
        v("ratePerMetre", ratePerMetre);
        v("minSpeed", minSpeed);
        v("bursts", bursts);
        v("lifetime", lifetime);
        v("speed", speed);
        v("direction", direction);
        v("coneAngle", coneAngle);
        v("spawnRadius", spawnRadius);
        v("gravity", gravity);
        v("drag", drag);
        v("startSize", startSize);
        v("endSize", endSize);
        v("spin", spin);
        v("startColor", startColor);
        v("midColor", midColor);
        v("endColor", endColor);
        v("midTime", midTime);
        v("fadeIn", fadeIn);
        v("blend", blend);
        v("texture", texture);
        v("seed", seed);
    }
};

}  // namespace engine
