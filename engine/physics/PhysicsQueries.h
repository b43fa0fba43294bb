#pragma once
// Ray casts and sphere overlaps over the physics world, filtered by a layer mask (bit n: layer n)
// and by whether triggers count. They see the world as the last step left it, with transforms
// moved since then taken in once per frame. Neither allocates in steady use.

#include <cstdint>
#include <span>
#include <vector>

#include <LinearMath/btAlignedObjectArray.h>
#include <glm/vec3.hpp>

#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"

struct btDbvtNode;

namespace engine {

class Collider;
class PhysicsWorld;
struct ColliderProxy;

class PhysicsQueries {
public:
    explicit PhysicsQueries(PhysicsWorld& world);

    // The nearest hit within maxDistance (infinite is allowed) along a non-zero direction.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 std::uint32_t layerMask, QueryTriggers triggers, RaycastHit& hit);

    // Colliders touching the sphere, each once, into `results`; answers how many were written.
    int OverlapSphere(const glm::vec3& centre, float radius, std::uint32_t layerMask,
                      QueryTriggers triggers, std::span<Collider*> results);
    // The same into a list kept here: valid until the next call.
    std::span<Collider* const> OverlapSphere(const glm::vec3& centre, float radius,
                                             std::uint32_t layerMask, QueryTriggers triggers);

    static bool Accepts(const ColliderProxy& proxy, std::uint32_t layerMask,
                        QueryTriggers triggers);

private:
    template <class Sink>
    void VisitOverlaps(const glm::vec3& centre, float radius, std::uint32_t layerMask,
                       QueryTriggers triggers, Sink&& sink);

    PhysicsWorld& _world;
    std::vector<Collider*> _found;
    btAlignedObjectArray<const btDbvtNode*> _stack;
};

}  // namespace engine
