#pragma once
// The ground of a Terrain as vegetation placement reads it: heights and slopes from the near
// height map, layer weights from the splat map's pixels (read from its PNG once). Without a
// splat map every point is grass.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/render/VegetationScatter.h"

namespace engine {

class Terrain;

class TerrainScatterGround final : public IScatterGround {
public:
    // `terrain` must outlive this; its data must be loaded.
    TerrainScatterGround(Terrain& terrain, const std::filesystem::path& resourcesRoot);

    float HeightAt(float x, float z) const override;
    float UpAt(float x, float z) const override;
    float LayerWeight(int layer, float x, float z) const override;

    // The near map's square in world x, z.
    ScatterArea NearArea() const;

private:
    Terrain& _terrain;
    glm::vec3 _origin{0.0f};
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _splat;  // rgba rows, north first
};

}  // namespace engine
