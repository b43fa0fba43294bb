#pragma once
// Does a sphere touch a Bullet shape placed in the world? Exact for spheres, boxes and capsules,
// by distance to each triangle for meshes and height fields (hollow surfaces), and by GJK for
// other convex shapes. Allocates nothing.

#include <LinearMath/btTransform.h>

class btCollisionShape;

namespace engine {

bool SphereTouchesShape(const btVector3& centre, float radius, const btCollisionShape& shape,
                        const btTransform& placement);

}  // namespace engine
