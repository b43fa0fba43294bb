#pragma once
// The game's questions to the physics: gravity, ray casts, sphere overlaps and which layers
// touch. Layer masks have bit n for layer n. Without a running engine every query finds nothing.

#include <cstdint>
#include <span>

#include <glm/vec3.hpp>

#include "engine/core/Ray.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
public:
    Physics() = delete;

    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

    // (0, -9.81, 0) unless changed.
    static glm::vec3 GetGravity();
    static void SetGravity(const glm::vec3& gravity);

    // The nearest collider along the ray within maxDistance (infinity is allowed).
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        std::uint32_t layerMask, RaycastHit& hit,
                        QueryTriggers triggers = QueryTriggers::Collide);
    static bool Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit& hit,
                        QueryTriggers triggers = QueryTriggers::Collide);

    // Colliders that touch the sphere. The list is the physics' own and holds until the next
    // call; it allocates only when a query finds more than ever before.
    static std::span<Collider* const> OverlapSphere(
        const glm::vec3& centre, float radius, std::uint32_t layerMask = kAllLayers,
        QueryTriggers triggers = QueryTriggers::Collide);
    // The same into the caller's buffer; answers how many were written (at most its size).
    static int OverlapSphereNonAlloc(const glm::vec3& centre, float radius,
                                     std::span<Collider*> results,
                                     std::uint32_t layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide);

    // For this run only; the collision matrix asset sets the start.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Takes in transforms moved since the last step now (queries do it once per frame anyway).
    static void SyncTransforms();
};

}  // namespace engine
