#pragma once
// The hooks the physics world puts into Bullet (physics sources only): the broadphase pair
// filter, the layer test between the children of compound bodies, the friction rule and the
// smoothing of contacts on the inner edges of meshes and height fields.

#include <memory>

class btOverlapFilterCallback;

namespace engine {

class PhysicsWorld;

std::unique_ptr<btOverlapFilterCallback> MakePairFilter(const PhysicsWorld& world);
// Bullet keeps these in globals: one engine at a time sets them.
void InstallBulletCallbacks();
void RemoveBulletCallbacks();

}  // namespace engine
