#pragma once
// A height field collider: a grid of samplesX by samplesZ heights in metres (row after row, x
// fastest), `cellSize` apart along x and z, starting at the object's origin and spreading along
// its +x and +z. Static, hollow (a surface) and scaled with the object.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class TerrainCollider final : public Collider {
public:
    void SetHeights(int samplesX, int samplesZ, glm::vec2 cellSize, std::vector<float> heights);
    int GetSamplesX() const { return _samplesX; }
    int GetSamplesZ() const { return _samplesZ; }
    glm::vec2 GetCellSize() const { return _cellSize; }
    const std::vector<float>& GetHeights() const { return _heights; }

    template <class V>
    void Reflect(V& v) {
        Collider::Reflect(v);
        v("samplesX", _samplesX);
        v("samplesZ", _samplesZ);
        v("cellSize", _cellSize);
        v("heights", _heights);
    }

private:
    ColliderShape BuildShape(const glm::vec3& scale) const override;

    int _samplesX = 0;
    int _samplesZ = 0;
    glm::vec2 _cellSize{1.0f};
    std::vector<float> _heights;
};

}  // namespace engine
