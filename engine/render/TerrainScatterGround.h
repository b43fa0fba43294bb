#pragma once
// The ground of a Terrain as vegetation placement reads it: heights and slopes from the near
// height map, layer weights from the splat map's pixels (read from its PNG once). Without a
// splat map every point is grass. A copy of its own of the heights, taken on the main thread,
// so that the placement can run on another one while the terrain goes on.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/VegetationScatter.h"
#include "engine/scene/HeightGrid.h"

namespace engine {

class Terrain;

class TerrainScatterGround final : public IScatterGround {
public:
    // Copies the terrain's heights; reads the splat map's file unless `readSplat` is false (then
    // ReadSplat does, on whatever thread, and answers what went wrong instead of saying it).
    TerrainScatterGround(Terrain& terrain, const std::filesystem::path& resourcesRoot,
                         bool readSplat = true);
    std::string ReadSplat();

    float HeightAt(float x, float z) const override;
    float UpAt(float x, float z) const override;
    float LayerWeight(int layer, float x, float z) const override;

    // The near map's square in world x, z.
    ScatterArea NearArea() const;

private:
    float GroundAt(float x, float z) const;

    HeightGrid _near;
    HeightGrid _far;
    bool _hasData = false;
    std::filesystem::path _splatFile;
    glm::vec3 _origin{0.0f};
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _splat;  // rgba rows, north first
};

}  // namespace engine
