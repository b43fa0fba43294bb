/*
 * Controls the order in which a shape and the data it reads are released and moved.
 */
#include "engine/physics/ColliderShape.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btStridingMeshInterface.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

namespace engine {

ColliderShape::ColliderShape() = default;
// Members are destroyed in reverse order of declaration, which would free the shape last without
// this reset.
ColliderShape::~ColliderShape() {
    // The shape reads the triangles and the edge map, so it goes first.
    shape.reset();
}
ColliderShape::ColliderShape(ColliderShape&& other) noexcept = default;
ColliderShape& ColliderShape::operator=(ColliderShape&& other) noexcept {
    if (this != &other) {
        // Replacing the shape first destroys the old one while its triangles, edges and heights
        // still exist.
        shape = std::move(other.shape);
        triangles = std::move(other.triangles);
        edges = std::move(other.edges);
        heights = std::move(other.heights);
        offset = other.offset;
        rotation = other.rotation;
        volume = other.volume;
        concave = other.concave;
    }
    return *this;
}

}  // namespace engine
