#pragma once
// Finds the pairs of colliders that started touching in a step and tells the behaviours on both
// objects (and on the objects of the bodies they ride on): OnTriggerEnter when either is a
// trigger, OnCollisionEnter otherwise. Each pair is reported once until it stops touching.
// Reports come in a fixed order (by when the colliders were enabled), and steady steps do not
// allocate.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

class btCollisionDispatcher;

namespace engine {

class Collider;
class GameObject;
class PhysicsWorld;
struct Collision;

class ContactTracker {
public:
    ContactTracker();

    void Collect(const PhysicsWorld& world, btCollisionDispatcher& dispatcher);
    void Dispatch();

private:
    struct Touch {
        std::uint64_t first = 0;  // serials, first < second
        std::uint64_t second = 0;
        Collider* a = nullptr;  // the collider with the first serial
        Collider* b = nullptr;
        bool trigger = false;
        glm::vec3 point{0.0f};
        glm::vec3 normalOnA{0.0f};    // from b towards a
        glm::vec3 velocityOfA{0.0f};  // relative to b, at the point
        std::uint32_t order = 0;      // found order, so sorting stays stable without a buffer
    };

    static void SendTrigger(Collider& self, Collider& other);
    static void SendCollision(Collider& self, const Collision& collision);

    std::vector<Touch> _current;
    std::vector<Touch> _previous;
    std::vector<Touch> _entered;
};

}  // namespace engine
