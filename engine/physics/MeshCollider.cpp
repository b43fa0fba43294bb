/*
 * Turns a mesh into a Bullet shape, either a convex hull of its vertices or a triangle surface
 * with its inner edges marked. The setters only store the new value and call ShapeChanged;
 * BuildShape does the work, taking its mesh from SourceMesh and baking the scale into every
 * vertex. The result owns everything the shape points to.
 */
#include "engine/physics/MeshCollider.h"

#include <fmt/format.h>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/scene/IMeshSource.h"
#include "engine/scene/Mesh.h"

namespace engine {

// Passing null makes the collider fall back to the mesh of the IMeshSource beside it.
void MeshCollider::SetMesh(std::shared_ptr<const Mesh> mesh) {
    _mesh = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    _convex = convex;
    ShapeChanged();
}

// The pointer is borrowed and may be null, which BuildShape checks for.
const Mesh* MeshCollider::SourceMesh() const {
    if (_mesh) {
        return _mesh.get();
    }
    if (HasGameObject()) {
        if (auto* filter = GetComponent<IMeshSource>()) {
            return filter->GetMesh();
        }
    }
    return nullptr;
}

ColliderShape MeshCollider::BuildShape(const glm::vec3& scale) const {
    ColliderShape built;
    const Mesh* mesh = SourceMesh();
    if (mesh == nullptr || mesh->TriangleCount() == 0 || !mesh->IsValid()) {
        Console::Warning(fmt::format("MeshCollider on '{}' has no triangles; it touches nothing",
                                     HasGameObject() ? GetGameObject().GetName() : ""));
        return built;  // the physics puts an empty shape in its place
    }
    const auto& vertices = mesh->Vertices();
    const glm::vec3 low = mesh->BoundsMin() * scale;
    const glm::vec3 high = mesh->BoundsMax() * scale;
    // A negative scale swaps low and high: bounds -1 to 1 scaled by -2 give 2 and -2, and abs
    // still yields 4.
    const glm::vec3 extent = glm::abs(high - low);
    if (_convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const glm::vec3& vertex : vertices) {
            // False puts off the bounds update, which would otherwise run for every vertex;
            // recalcLocalAabb does it once after the loop.
            hull->addPoint(ToBullet(vertex * scale), false);
        }
        hull->recalcLocalAabb();
        hull->setMargin(0.01f);
        built.shape = std::move(hull);
        // Near enough for sharing a body's mass between its colliders.
        built.volume = extent.x * extent.y * extent.z;
        return built;
    }
    auto triangles = std::make_unique<btTriangleMesh>(true, false);
    const auto& indices = mesh->Indices();
    // Leftover indices that make no full triangle are ignored: 8 indices give two triangles.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        triangles->addTriangle(ToBullet(vertices[indices[i]] * scale),
                               ToBullet(vertices[indices[i + 1]] * scale),
                               ToBullet(vertices[indices[i + 2]] * scale), false);
    }
    // The constructor builds its search tree from the triangles, so they have to be complete by
    // now.
    auto surface = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    built.edges = std::make_unique<btTriangleInfoMap>();
    // Also stores a plain pointer to the map in the shape, as the shape already does with the
    // triangles, so both must live as long as it does. Volume stays 0 on this path.
    btGenerateInternalEdgeInfo(surface.get(), built.edges.get());
    built.shape = std::move(surface);
    built.triangles = std::move(triangles);
    built.concave = true;
    return built;
}

}  // namespace engine
