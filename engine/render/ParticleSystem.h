#pragma once
// An emitter of camera-facing particles in world space, simulated on the game clock in Update
// with its own seeded generator, so the same play gives the same particles. Its pool is
// allocated once when the object is created (`settings.capacity`); a spawn into a full pool
// takes the place of the oldest particle. Windowed runs draw each emitter in one instanced draw;
// headless runs simulate and draw nothing.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/ParticleSettings.h"

namespace engine {

struct Particle {
    glm::vec3 position{0.0f};
    float size = 0.0f;  // at birth, metres
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float rotation = 0.0f;  // radians
    float spin = 0.0f;      // radians per second

    float LifeFraction() const { return age / lifetime; }
};

class ParticleSystem final : public Behaviour {
public:
    static constexpr int kMaxCapacity = 4096;

    ParticleSettings settings;
    bool playOnAwake = true;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // Starts a new cycle of emission (bursts again from the beginning).
    void Play();
    // No more particles are sent; those in flight live out their lives.
    void Stop();
    void Clear() { _count = 0; }
    // `count` particles now, at the emitter.
    void Emit(int count);
    // The same effect `factor` times as large: sizes, start speeds and the spawn sphere grow.
    void ScaleShape(float factor);
    // Restarts the generator: the same seed and play give the same particles.
    void SetSeed(std::uint32_t seed);

    bool IsEmitting() const { return _emitting; }
    // Emitting, or particles still in flight.
    bool IsAlive() const { return _emitting || _count > 0; }
    int Capacity() const { return static_cast<int>(_pool.size()); }
    std::span<const Particle> Particles() const { return {_pool.data(), _count}; }

    // A sphere around every particle (their largest size included), as of the last Update.
    const glm::vec3& BoundsCentre() const { return _boundsCentre; }
    float BoundsRadius() const { return _boundsRadius; }

    static std::span<ParticleSystem* const> AllEnabled();

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("settings", settings);
        v("playOnAwake", playOnAwake);
    }

private:
    float Random01();
    float RandomRange(float low, float high) { return low + (high - low) * Random01(); }
    void Spawn(const glm::vec3& origin, const glm::vec3& direction);
    void Simulate(float dt);
    void EmitOver(float dt);
    void EmitBursts(float from, float to, const glm::vec3& origin, const glm::vec3& direction);
    void UpdateBounds();

    std::vector<Particle> _pool;  // sized once, in Awake
    std::size_t _count = 0;
    std::uint32_t _state = 1;
    bool _seeded = false;
    bool _emitting = false;
    float _cycleTime = 0.0f;
    float _rateCarry = 0.0f;
    float _distanceCarry = 0.0f;
    glm::vec3 _lastPosition{0.0f};
    bool _hasLastPosition = false;
    glm::vec3 _boundsCentre{0.0f};
    float _boundsRadius = 0.0f;
};

}  // namespace engine
