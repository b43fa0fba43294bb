#pragma once
// A height field collider: a grid of samplesX by samplesZ heights in metres (row after row, x
// fastest), `cellSize` apart along x and z, starting at the object's origin and spreading along
// its +x and +z (or from `corner` in the object's space). Static, hollow (a surface) and scaled
// with the object. Given no heights of its own, it takes those of a Terrain on the same object:
// its near map, or with `farRing` set its far ring (which the navigation bake leaves out).

#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class TerrainCollider final : public Collider {
public:
    void SetHeights(int samplesX, int samplesZ, glm::vec2 cellSize, std::vector<float> heights,
                    glm::vec2 corner = glm::vec2(0.0f));
    // The south-west sample's x and z in the object's space.
    glm::vec2 GetCorner() const { return _corner; }
    void OnEnable() override;
    bool IsFarRing() const { return _farRing; }
    void SetFarRing(bool farRing);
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
        v("corner", _corner);
        v("farRing", _farRing);
    }

private:
    ColliderShape BuildShape(const glm::vec3& scale) const override;
    void TakeTerrainHeights();

    int _samplesX = 0;
    int _samplesZ = 0;
    glm::vec2 _cellSize{1.0f};
    std::vector<float> _heights;
    glm::vec2 _corner{0.0f};
    bool _farRing = false;
    bool _fromTerrain = false;  // its Terrain reports a broken asset itself
};

}  // namespace engine
