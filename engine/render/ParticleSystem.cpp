/*
 * Simulates one emitter's particles in a fixed pool. Awake sizes the pool and may start the cycle,
 * Start picks a seed if none was set, and each Update moves the live particles, spawns new ones
 * and then refits the bounds. Live particles fill the first _count slots in no particular order,
 * which Simulate, Spawn and Particles all rely on. Every random value comes from the one generator
 * state, so adding, removing or reordering draws changes all later particles.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/EnabledList.h"
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

EnabledList<ParticleSystem>& Enabled() {
    static EnabledList<ParticleSystem> list;
    return list;
}

std::uint32_t Mix(std::uint32_t h, std::uint32_t value) {
    h ^= value + 0x9e3779b9u + (h << 6) + (h >> 2);
    return h;
}

// Any vector at right angles to `n` (unit).
glm::vec3 Perpendicular(const glm::vec3& n) {
    // The helper axis must not lie almost along n, or the cross product would be near zero and
    // could not be normalised. For n = (0, 1, 0) the x axis is used and the result is (0, 0, -1).
    const glm::vec3 other = std::fabs(n.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(n, other));
}

}  // namespace

std::span<ParticleSystem* const> ParticleSystem::AllEnabled() {
    return Enabled().Items();
}

void ParticleSystem::Awake() {
    // A capacity of 0 or less still gives one slot. Changing settings.capacity after this has no
    // effect on the pool.
    _pool.resize(static_cast<std::size_t>(std::clamp(settings.capacity, 1, kMaxCapacity)));
    _pool.shrink_to_fit();
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::Start() {
    // Two explosions of one template look different, the same explosion the same every play.
    if (!_seeded) {
        // The bits of the world position are mixed into the authored seed, so even a tiny move
        // gives another sequence. A seed set before Start is kept.
        const glm::vec3 p = GetTransform().GetPosition();
        std::uint32_t h = Mix(settings.seed, std::bit_cast<std::uint32_t>(p.x));
        h = Mix(h, std::bit_cast<std::uint32_t>(p.y));
        h = Mix(h, std::bit_cast<std::uint32_t>(p.z));
        SetSeed(h);
    }
}

void ParticleSystem::OnEnable() {
    Enabled().Add(this);
    // Forgets the old position, so a move made while disabled does not count as distance travelled
    // and leave a trail.
    _hasLastPosition = false;
}

void ParticleSystem::OnDisable() {
    Enabled().Remove(this);
}

void ParticleSystem::SetSeed(std::uint32_t seed) {
    // Zero must never become the state: xorshift maps it to itself, and every draw would then be
    // 0.
    _state = seed != 0 ? seed : 0x6d2b79f5u;
    _seeded = true;
}

void ParticleSystem::ScaleShape(float factor) {
    // This changes the settings themselves, so calls multiply: a factor of 2 given twice makes 4.
    // Particles already in flight keep their size and speed, and endSize needs no scaling because
    // it is relative to the start size.
    settings.startSize *= factor;
    settings.speed *= factor;
    settings.spawnRadius *= factor;
}

void ParticleSystem::Play() {
    // Only the emission state is reset; live particles stay and the generator runs on from where
    // it was.
    _emitting = true;
    _cycleTime = 0.0f;
    _rateCarry = 0.0f;
    _distanceCarry = 0.0f;
    _hasLastPosition = false;
}

void ParticleSystem::Stop() {
    _emitting = false;
}

float ParticleSystem::Random01() {
    // xorshift32: small, fast and the same on every machine.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // The upper 24 bits over 2^24 fit a float exactly, so the result runs from 0 to just below 1
    // and never rounds up to 1.
    return static_cast<float>(_state >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Emit(int count) {
    // Works whether or not the emitter is playing, and the count is not thinned by the quality
    // preset.
    if (!HasGameObject() || _pool.empty()) {
        return;
    }
    const Transform& transform = GetTransform();
    const glm::vec3 origin = transform.GetPosition();
    const glm::vec3 direction = transform.TransformDirection(settings.direction);
    for (int i = 0; i < count; ++i) {
        Spawn(origin, direction);
    }
}

void ParticleSystem::Spawn(const glm::vec3& origin, const glm::vec3& direction) {
    std::size_t index = _count;
    if (_count < _pool.size()) {
        ++_count;
    } else {
        // Full: the oldest gives way.
        index = 0;
        // A linear search, since the slots are not kept in order of age; it runs for each spawn
        // while the pool is full.
        for (std::size_t i = 1; i < _count; ++i) {
            if (_pool[i].age > _pool[index].age) {
                index = i;
            }
        }
    }
    const float length = glm::length(direction);
    // A direction of almost no length cannot be normalised, so straight up is used instead.
    const glm::vec3 axis = length > 1e-6f ? direction / length : glm::vec3(0, 1, 0);
    const glm::vec3 side = Perpendicular(axis);
    const glm::vec3 third = glm::cross(axis, side);
    const float cone = std::clamp(settings.coneAngle, 0.0f, 180.0f) * kPi / 180.0f;
    // Drawing the cosine evenly, not the angle, spreads headings evenly over the cone's cap
    // instead of crowding them at the axis. With a cone of 90 degrees a draw of 0.5 gives cosine
    // 0.5, which is 60 degrees off the axis.
    const float cosTheta = 1.0f - Random01() * (1.0f - std::cos(cone));
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = 2.0f * kPi * Random01();
    const glm::vec3 heading =
        axis * cosTheta + (side * std::cos(phi) + third * std::sin(phi)) * sinTheta;

    Particle& p = _pool[index];
    p.position = origin;
    if (settings.spawnRadius > 0.0f) {
        // A point in the ball: a direction and a radius weighted toward the outside.
        const float z = 2.0f * Random01() - 1.0f;
        const float a = 2.0f * kPi * Random01();
        // Volume grows with the cube of the radius, so the cube root fills the ball evenly: a draw
        // of 0.5 lands at about 0.79 of the radius.
        const float r = settings.spawnRadius * std::cbrt(Random01());
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        p.position += glm::vec3(ring * std::cos(a), z, ring * std::sin(a)) * r;
    }
    p.velocity = heading * RandomRange(settings.speed.x, settings.speed.y);
    p.size = RandomRange(settings.startSize.x, settings.startSize.y);
    p.age = 0.0f;
    // The floor keeps LifeFraction from dividing by zero.
    p.lifetime = std::max(RandomRange(settings.lifetime.x, settings.lifetime.y), 1e-3f);
    p.rotation = 2.0f * kPi * Random01();
    const float spin = RandomRange(settings.spin.x, settings.spin.y) * kPi / 180.0f;
    p.spin = Random01() < 0.5f ? -spin : spin;
}

void ParticleSystem::Update() {
    const float dt = Time::DeltaTime();
    if (dt <= 0.0f || _pool.empty()) {
        return;
    }
    // Moving before emitting means that new particles are not aged or moved in the frame that
    // creates them. The bounds come last so that they include them.
    Simulate(dt);
    if (_emitting) {
        EmitOver(dt);
    }
    UpdateBounds();
}

void ParticleSystem::Simulate(float dt) {
    // Exponential decay makes the drag factor independent of the frame rate: two half steps
    // multiply to the same factor as one whole step.
    const float keep = settings.drag > 0.0f ? std::exp(-settings.drag * dt) : 1.0f;
    const glm::vec3 pull = settings.gravity * dt;
    std::size_t i = 0;
    while (i < _count) {
        Particle& p = _pool[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last live particle fills the gap, and i stays put because that particle has not
            // been stepped yet.
            p = _pool[_count - 1];
            --_count;
            continue;
        }
        p.velocity = (p.velocity + pull) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
}

void ParticleSystem::EmitOver(float dt) {
    const Transform& transform = GetTransform();
    const glm::vec3 here = transform.GetPosition();
    const glm::vec3 direction = transform.TransformDirection(settings.direction);
    const float previous = _cycleTime;
    _cycleTime += dt;
    // The window is cut at the end of the cycle and the rest is played after the wrap. With a
    // duration of 1, a step from 0.9 to 1.15 sends bursts in [0.9, 1) and then in [0, 0.15). A
    // burst timed at or past the duration is not sent.
    EmitBursts(previous, std::min(_cycleTime, settings.duration), here, direction);
    if (_cycleTime >= settings.duration) {
        if (settings.loop && settings.duration > 0.0f) {
            _cycleTime = std::fmod(_cycleTime, settings.duration);
            EmitBursts(0.0f, _cycleTime, here, direction);
        } else {
            _emitting = false;
        }
    }
    // The quality preset thins every emitter alike.
    const float share = std::clamp(RenderSettings::Current().particleScale, 0.0f, 1.0f);
    // The fraction is carried over, so low rates still add up: a rate of 10 over 0.25 s gives 2.5,
    // which spawns two and keeps 0.5.
    _rateCarry += settings.rate * share * dt;
    while (_rateCarry >= 1.0f) {
        _rateCarry -= 1.0f;
        Spawn(here, direction);
    }
    if (settings.ratePerMetre > 0.0f) {
        // Without a previous position the distance is zero, so the first frame after Play or
        // OnEnable only records where the emitter is.
        const glm::vec3 from = _hasLastPosition ? _lastPosition : here;
        const float moved = glm::length(here - from);
        if (moved >= settings.minSpeed * dt) {
            _distanceCarry += moved * settings.ratePerMetre * share;
        }
        // Spread along the way travelled, so a fast emitter leaves a trail, not clumps.
        const int due = static_cast<int>(_distanceCarry);
        for (int k = 0; k < due; ++k) {
            // For four particles t is 0.25, 0.5, 0.75 and 1: the last sits at the present position
            // and none repeats the previous frame's end point.
            const float t = static_cast<float>(k + 1) / static_cast<float>(due);
            Spawn(from + (here - from) * t, direction);
        }
        _distanceCarry -= static_cast<float>(due);
    }
    _lastPosition = here;
    _hasLastPosition = true;
}

// The bursts timed in [from, to) of the cycle.
void ParticleSystem::EmitBursts(float from, float to, const glm::vec3& origin,
                                const glm::vec3& direction) {
    const float share = std::clamp(RenderSettings::Current().particleScale, 0.0f, 1.0f);
    for (const ParticleBurst& burst : settings.bursts) {
        // The half-open window sends a burst that falls exactly between two frames once, in the
        // later one. At a share of 0.25, a count of 10 gives 2.5, rounded to 3.
        if (burst.time >= from && burst.time < to) {
            // A burst keeps at least one particle, so a flash or a puff never goes missing.
            const int count =
                burst.count > 0
                    ? std::max(
                          1, static_cast<int>(std::lround(static_cast<float>(burst.count) * share)))
                    : 0;
            for (int k = 0; k < count; ++k) {
                Spawn(origin, direction);
            }
        }
    }
}

void ParticleSystem::UpdateBounds() {
    if (_count == 0) {
        _boundsCentre = HasGameObject() ? GetTransform().GetPosition() : glm::vec3(0.0f);
        _boundsRadius = 0.0f;
        return;
    }
    // The limits start reversed so that the first particle sets both.
    glm::vec3 low(1e30f);
    glm::vec3 high(-1e30f);
    float largest = 0.0f;
    for (std::size_t i = 0; i < _count; ++i) {
        low = glm::min(low, _pool[i].position);
        high = glm::max(high, _pool[i].position);
        largest = std::max(largest, _pool[i].size);
    }
    _boundsCentre = (low + high) * 0.5f;
    // Half the diagonal of the box around the centres, plus a margin for size. A largest birth
    // size of 2 with endSize 3 adds 4.5; an endSize below 1 counts as 1, because such particles
    // are largest at birth.
    _boundsRadius =
        glm::length(high - low) * 0.5f + largest * std::max(settings.endSize, 1.0f) * 0.75f;
}

}  // namespace engine
