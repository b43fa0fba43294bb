/*
 * Builds a Bullet height field from a grid of heights, given through SetHeights or taken from a
 * Terrain on the same object. Both ways end in SetHeights, which stores the grid and reports a
 * shape change; BuildShape then checks the grid, scales it and places it. A grid that fails the
 * check yields a result without a shape.
 */
#include "engine/physics/TerrainCollider.h"

#include <algorithm>

#include <fmt/format.h>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/physics/HeightFieldEdges.h"
#include "engine/scene/Terrain.h"

namespace engine {

void TerrainCollider::SetHeights(int samplesX, int samplesZ, glm::vec2 cellSize,
                                 std::vector<float> heights, glm::vec2 corner) {
    _corner = corner;
    _samplesX = samplesX;
    _samplesZ = samplesZ;
    _cellSize = cellSize;
    _heights = std::move(heights);
    ShapeChanged();
}

void TerrainCollider::OnEnable() {
    // Heights already present win over the Terrain's. The flag is set before the heights are
    // taken, so it holds even if the Terrain has no data.
    if (_heights.empty() && GetComponent<Terrain>() != nullptr) {
        _fromTerrain = true;
        TakeTerrainHeights();
    }
    Collider::OnEnable();
}

void TerrainCollider::SetFarRing(bool farRing) {
    _farRing = farRing;
    if (_fromTerrain) {
        TakeTerrainHeights();
    }
}

void TerrainCollider::TakeTerrainHeights() {
    Terrain* terrain = GetComponent<Terrain>();
    const TerrainData* data = terrain != nullptr ? terrain->Data() : nullptr;
    if (data == nullptr) {
        return;
    }
    const HeightGrid& grid = _farRing ? data->Far() : data->Near();
    SetHeights(grid.SamplesX(), grid.SamplesZ(), glm::vec2(grid.Cell()), grid.Heights(),
               grid.Corner());
}

ColliderShape TerrainCollider::BuildShape(const glm::vec3& scale) const {
    ColliderShape built;
    // Negative counts become 0 before the cast, which would otherwise turn them into huge sizes.
    const auto expected = static_cast<std::size_t>(std::max(_samplesX, 0)) *
                          static_cast<std::size_t>(std::max(_samplesZ, 0));
    if (_samplesX < 2 || _samplesZ < 2 || _heights.size() != expected) {
        if (_fromTerrain && _heights.empty()) {  // the Terrain has said why
            return built;
        }
        Console::Warning(fmt::format(
            "TerrainCollider on '{}' needs at least 2 x 2 samples and one height for each "
            "(has {} x {} and {}); it touches nothing",
            HasGameObject() ? GetGameObject().GetName() : "", _samplesX, _samplesZ,
            _heights.size()));
        return built;
    }
    // Bullet keeps a pointer to the heights and does not copy them, so the scaled copy travels
    // with the shape and must live as long as it does.
    built.heights.resize(_heights.size());
    std::transform(_heights.begin(), _heights.end(), built.heights.begin(),
                   [&scale](float h) { return h * scale.y; });
    const auto [low, high] = std::minmax_element(built.heights.begin(), built.heights.end());
    const float minHeight = *low;
    // A flat field still gets a millimetre of height range.
    const float maxHeight = std::max(*high, minHeight + 1e-3f);
    auto field = std::make_unique<btHeightfieldTerrainShape>(
        _samplesX, _samplesZ, built.heights.data(), minHeight, maxHeight, 1, false);
    // Five samples 2 m apart span 8 m, so the offset below lies 4 m from the corner.
    const float cellX = _cellSize.x * scale.x;
    const float cellZ = _cellSize.y * scale.z;
    // The heights already carry scale.y, so y stays at 1 here.
    field->setLocalScaling(btVector3(cellX, 1.0f, cellZ));
    auto edges = std::make_unique<HeightFieldEdges>(*field, _samplesX - 1, _samplesZ - 1);
    // The shape stores only the pointer; built.edges keeps the map alive.
    field->setTriangleInfoMap(edges.get());
    built.edges = std::move(edges);
    built.shape = std::move(field);
    // Bullet centres the field on its bounding box; the grid starts at the object's origin.
    built.offset = {_corner.x * scale.x + 0.5f * static_cast<float>(_samplesX - 1) * cellX,
                    0.5f * (minHeight + maxHeight),
                    _corner.y * scale.z + 0.5f * static_cast<float>(_samplesZ - 1) * cellZ};
    built.concave = true;
    return built;
}

}  // namespace engine
