/*
 * Answers point queries on the mesh of the current navigation module, which is looked up anew on
 * each call.
 */
#include "engine/navigation/NavMesh.h"

#include <glm/geometric.hpp>

#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavigationModule.h"

namespace engine {

namespace {
const NavMeshData* CurrentMesh() {
    const NavigationModule* module = NavigationModule::Current();
    return module != nullptr ? module->Mesh() : nullptr;
}
}  // namespace

bool NavMesh::IsBaked() {
    return CurrentMesh() != nullptr;
}

bool NavMesh::SamplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance) {
    hit = NavMeshHit{};
    const NavMeshData* mesh = CurrentMesh();
    dtPolyRef polygon = 0;
    // The negated comparison refuses a NaN distance along with negative ones, while infinity
    // passes, which FindClosestPoint relies on.
    if (mesh == nullptr || !(maxDistance >= 0.0f) ||
        !mesh->FindClosest(source, maxDistance, hit.position, polygon)) {
        return false;
    }
    // Moved onto the surface before measuring, so that distance belongs to the position returned.
    hit.position = mesh->OnSurface(hit.position);
    hit.distance = glm::distance(source, hit.position);
    hit.hit = true;
    return true;
}

bool NavMesh::FindClosestPoint(const glm::vec3& source, NavMeshHit& hit) {
    return SamplePosition(source, hit, std::numeric_limits<float>::infinity());
}

}  // namespace engine
