/*
 * Finds collider pairs that have begun to touch and tells the behaviours on both sides. Collect
 * reduces the dispatcher's contact points to one sorted record per pair, compares them with the
 * list from the previous call and queues the new pairs. Dispatch sends the queue and empties it,
 * so several Collect calls may come before one Dispatch. A lasting contact is reported once, and
 * again only after a Collect has not found it.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Solid contacts count a little before the surfaces meet, as the solver sees them; triggers
// only once the shapes overlap.
constexpr float kContactSlop = 0.01f;

// Linear velocity plus spin × arm: a spin of (0, 0, 2) at an arm of (0, -1, 0) adds (2, 0, 0). A
// collider without a body counts as still.
btVector3 VelocityAt(const ColliderProxy& proxy, const btVector3& point) {
    if (proxy.body == nullptr) {
        return btVector3(0, 0, 0);
    }
    // As the step found them, before the solver pulled them apart.
    const BodyProxy& body = *proxy.body;
    return body.velocityBefore +
           body.spinBefore.cross(point - body.body->getCenterOfMassPosition());
}

// Orders pairs by first serial, then second, so (1, 9) comes before (2, 3). It must match the sort
// in Collect, or the merge there would miss known pairs.
bool Before(std::uint64_t af, std::uint64_t as, std::uint64_t bf, std::uint64_t bs) {
    return af != bf ? af < bf : as < bs;
}

// Reaches the collider's own object first, then its body's object if that is a different one, so
// no behaviour hears the same report twice. Activity is checked just before each send, so a
// behaviour disabled by an earlier handler is skipped.
template <class F>
void ForEachListener(Collider& self, F&& send) {
    GameObject& own = self.GetGameObject();
    Rigidbody* rigidbody = self.GetAttachedRigidbody();
    GameObject* bodyObject = rigidbody != nullptr ? &rigidbody->GetGameObject() : nullptr;
    for (GameObject* target : {&own, bodyObject == &own ? nullptr : bodyObject}) {
        if (target == nullptr) {
            continue;
        }
        // By index: a handler may add components.
        const auto& components = target->Components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
            if (behaviour != nullptr && behaviour->IsActiveAndEnabled()) {
                send(*behaviour);
            }
        }
    }
}

}  // namespace

ContactTracker::ContactTracker() {
    _current.reserve(1024);
    _previous.reserve(1024);
    _entered.reserve(256);
}

void ContactTracker::Collect(const PhysicsWorld& world, btCollisionDispatcher& dispatcher) {
    _current.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            const ColliderProxy* pa = world.ColliderAt(*manifold.getBody0(), point.m_index0);
            const ColliderProxy* pb = world.ColliderAt(*manifold.getBody1(), point.m_index1);
            if (pa == nullptr || pb == nullptr || pa == pb) {
                continue;
            }
            const bool trigger = pa->collider->IsTrigger() || pb->collider->IsTrigger();
            // Distance is negative when shapes overlap. A gap of 0.005 therefore counts for two
            // solid colliders but not when either is a trigger.
            if (point.getDistance() > (trigger ? 0.0f : kContactSlop)) {
                continue;
            }
            if (!world.LayersTouch(*pa, *pb)) {
                continue;  // a layer changed since the pair was made
            }
            // The manifold's normal points from body 1 towards body 0.
            btVector3 normal = point.m_normalWorldOnB;
            // Half way between the two surfaces, whichever side the manifold calls first.
            const btVector3 at = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
            btVector3 relative = VelocityAt(*pa, at) - VelocityAt(*pb, at);
            // The lower serial goes first, so a pair has the same key whichever way round the
            // manifold holds it. Normal and velocity flip with the swap, which keeps them as seen
            // from the first collider.
            if (pb->serial < pa->serial) {
                std::swap(pa, pb);
                normal = -normal;
                relative = -relative;
            }
            _current.push_back({pa->serial, pb->serial, pa->collider, pb->collider, trigger,
                                ToGlm(at), ToGlm(normal), ToGlm(relative),
                                static_cast<std::uint32_t>(_current.size())});
        }
    }
    // The first point found of a pair is the one reported.
    std::sort(_current.begin(), _current.end(), [](const Touch& x, const Touch& y) {
        return x.first != y.first     ? x.first < y.first
               : x.second != y.second ? x.second < y.second
                                      : x.order < y.order;
    });
    const auto samePair = [](const Touch& x, const Touch& y) {
        return x.first == y.first && x.second == y.second;
    };
    // unique keeps the first record of each run, here the one with the lowest order.
    _current.erase(std::unique(_current.begin(), _current.end(), samePair), _current.end());

    // Both lists are sorted: the new pairs are those the last step did not have.
    std::size_t old = 0;
    // `old` only moves forward, so one pass over both lists is enough. With (1, 2), (3, 4) before
    // and (1, 2), (2, 5) now, only (2, 5) is queued.
    for (const Touch& touch : _current) {
        while (old < _previous.size() &&
               Before(_previous[old].first, _previous[old].second, touch.first, touch.second)) {
            ++old;
        }
        if (old < _previous.size() && samePair(_previous[old], touch)) {
            continue;
        }
        _entered.push_back(touch);
    }
    // This list becomes the one to compare with next time, and the old buffer is kept for reuse.
    std::swap(_current, _previous);
}

void ContactTracker::Dispatch() {
    // By index and by value: a handler may disable colliders (their later reports are dropped).
    for (std::size_t i = 0; i < _entered.size(); ++i) {
        const Touch touch = _entered[i];
        // A null proxy means the collider has left the physics since the contact was queued.
        if (touch.a->_proxy == nullptr || touch.b->_proxy == nullptr) {
            continue;
        }
        if (touch.trigger) {
            SendTrigger(*touch.a, *touch.b);
            // Handlers on the first side may just have disabled the second collider, so it is
            // checked again.
            if (touch.b->_proxy != nullptr) {
                SendTrigger(*touch.b, *touch.a);
            }
            continue;
        }
        // Both reports are filled in before either is sent, so handlers on the first side cannot
        // change what the second side is told.
        const Collision onA{touch.b, touch.b->GetAttachedRigidbody(), touch.point, touch.normalOnA,
                            touch.velocityOfA};
        const Collision onB{touch.a, touch.a->GetAttachedRigidbody(), touch.point, -touch.normalOnA,
                            -touch.velocityOfA};
        SendCollision(*touch.a, onA);
        if (touch.b->_proxy != nullptr) {
            SendCollision(*touch.b, onB);
        }
    }
    _entered.clear();
}

void ContactTracker::SendTrigger(Collider& self, Collider& other) {
    ForEachListener(self, [&other](Behaviour& behaviour) { behaviour.OnTriggerEnter(other); });
}

void ContactTracker::SendCollision(Collider& self, const Collision& collision) {
    ForEachListener(self,
                    [&collision](Behaviour& behaviour) { behaviour.OnCollisionEnter(collision); });
}

}  // namespace engine
