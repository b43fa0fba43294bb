/*
 * Copies a terrain's height grids and origin at construction, then answers queries in world x, z
 * from those copies. Height and slope both go through GroundAt, which chooses between the near and
 * far grids, while LayerWeight uses NearArea to map a point onto the splat image. ReadSplat fills
 * the pixels and their size without a lock, so it must finish before another thread calls
 * LayerWeight.
 */
#include "engine/render/TerrainScatterGround.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Terrain.h"

namespace engine {

TerrainScatterGround::TerrainScatterGround(Terrain& terrain,
                                           const std::filesystem::path& resourcesRoot,
                                           bool readSplat) {
    if (terrain.HasGameObject()) {
        _origin = terrain.GetTransform().GetPosition();
    }
    const TerrainData* data = terrain.Data();
    // Without data the object still answers: the origin's height everywhere, an empty area, and
    // full weight for layer 3.
    if (data == nullptr) {
        return;
    }
    _hasData = true;
    _near = data->Near();
    _far = data->Far();
    if (!data->SplatTexture().empty()) {
        _splatFile = resourcesRoot / (data->SplatTexture() + ".png");
    }
    if (readSplat) {
        if (const std::string error = ReadSplat(); !error.empty()) {
            Console::Error(error);
        }
    }
}

std::string TerrainScatterGround::ReadSplat() {
    // An empty string means no error, so a missing splat name or a second call after a successful
    // read does nothing.
    if (_splatFile.empty() || !_splat.empty()) {
        return {};
    }
    int channels = 0;
    // The final 4 makes stb deliver RGBA whatever the file holds, which the indexing in
    // LayerWeight relies on.
    stbi_uc* pixels = stbi_load(_splatFile.string().c_str(), &_width, &_height, &channels, 4);
    if (pixels == nullptr) {
        // _splat stays empty, so LayerWeight uses its fallback.
        _width = _height = 0;
        return fmt::format("Vegetation: {} cannot be read; every point counts as grass",
                           _splatFile.string());
    }
    _splat.assign(pixels, pixels + static_cast<std::size_t>(_width * _height * 4));
    stbi_image_free(pixels);
    return {};
}

ScatterArea TerrainScatterGround::NearArea() const {
    if (!_hasData) {
        return {};
    }
    const glm::vec2 corner = _near.Corner() + glm::vec2(_origin.x, _origin.z);
    // N samples enclose N - 1 cells: 5 samples 2 m apart span 8 m, not 10.
    const glm::vec2 span(_near.Cell() * static_cast<float>(_near.SamplesX() - 1),
                         _near.Cell() * static_cast<float>(_near.SamplesZ() - 1));
    return {corner, corner + span};
}

// As Terrain::HeightAt: the near map, else the far ring, else the object's own height.
float TerrainScatterGround::GroundAt(float x, float z) const {
    if (!_hasData) {
        return _origin.y;
    }
    const float lx = x - _origin.x;
    const float lz = z - _origin.z;
    const float spanX = _near.Cell() * static_cast<float>(_near.SamplesX() - 1);
    const float spanZ = _near.Cell() * static_cast<float>(_near.SamplesZ() - 1);
    const bool onNear = lx >= _near.Corner().x && lx <= _near.Corner().x + spanX &&
                        lz >= _near.Corner().y && lz <= _near.Corner().y + spanZ;
    // Points on the near map's edge count as near. With no far grid, points outside go to the near
    // grid as well.
    if (onNear || _far.Empty()) {
        return _origin.y + _near.HeightAt(lx, lz);
    }
    return _origin.y + _far.HeightAt(lx, lz);
}

float TerrainScatterGround::HeightAt(float x, float z) const {
    return GroundAt(x, z);
}

float TerrainScatterGround::UpAt(float x, float z) const {
    // Heights half a metre to either side give the rise over 1 m, and the result is the y of the
    // unit normal. Flat ground gives 1; a rise of 1 m along x gives (-1, 1, 0), so about 0.71.
    constexpr float d = 0.5f;
    const float dx = GroundAt(x + d, z) - GroundAt(x - d, z);
    const float dz = GroundAt(x, z + d) - GroundAt(x, z - d);
    return glm::normalize(glm::vec3(-dx, 2.0f * d, -dz)).y;
}

float TerrainScatterGround::LayerWeight(int layer, float x, float z) const {
    if (layer < 0 || layer > 3) {
        return 0.0f;
    }
    // Layer 3 is the grass that stands in for a missing splat map.
    if (_splat.empty()) {
        return layer == 3 ? 1.0f : 0.0f;
    }
    const ScatterArea area = NearArea();
    const float u = (x - area.min.x) / (area.max.x - area.min.x);
    const float v = (area.max.y - z) / (area.max.y - area.min.y);  // row 0 is north
    // The clamp gives points outside the area the nearest edge pixel. It also catches the far
    // edge: with a width of 512, u = 1 gives 512, which becomes 511.
    const int i = std::clamp(static_cast<int>(u * static_cast<float>(_width)), 0, _width - 1);
    const int j = std::clamp(static_cast<int>(v * static_cast<float>(_height)), 0, _height - 1);
    return static_cast<float>(_splat[static_cast<std::size_t>((j * _width + i) * 4 + layer)]) /
           255.0f;
}

}  // namespace engine
