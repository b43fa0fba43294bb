#pragma once
// The physics world's watch on the transform of one body or collider: a change puts the record
// on the world's list of what to bring into Bullet before the next step or query, so a collider
// that never moves is never read again after it was placed.

#include "engine/core/TransformWatch.h"

namespace engine {

class PhysicsWorld;
struct BodyProxy;
struct ColliderProxy;

class ProxyWatch final : public TransformWatch {
public:
    PhysicsWorld* world = nullptr;
    BodyProxy* body = nullptr;  // one of these two
    ColliderProxy* collider = nullptr;
    bool queued = false;  // on the world's list of changed transforms

protected:
    void OnTransformChanged() override;
};

}  // namespace engine
