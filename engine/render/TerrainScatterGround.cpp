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
                                           const std::filesystem::path& resourcesRoot)
    : _terrain(terrain) {
    if (terrain.HasGameObject()) {
        _origin = terrain.GetTransform().GetPosition();
    }
    const TerrainData* data = terrain.Data();
    if (data == nullptr || data->SplatTexture().empty()) {
        return;
    }
    const std::filesystem::path file = resourcesRoot / (data->SplatTexture() + ".png");
    int channels = 0;
    stbi_uc* pixels = stbi_load(file.string().c_str(), &_width, &_height, &channels, 4);
    if (pixels == nullptr) {
        Console::Error(fmt::format("Vegetation: {} cannot be read; every point counts as grass",
                                   file.string()));
        _width = _height = 0;
        return;
    }
    _splat.assign(pixels, pixels + static_cast<std::size_t>(_width * _height * 4));
    stbi_image_free(pixels);
}

ScatterArea TerrainScatterGround::NearArea() const {
    const TerrainData* data = _terrain.Data();
    if (data == nullptr) {
        return {};
    }
    const HeightGrid& near = data->Near();
    const glm::vec2 corner = near.Corner() + glm::vec2(_origin.x, _origin.z);
    const glm::vec2 span(near.Cell() * static_cast<float>(near.SamplesX() - 1),
                         near.Cell() * static_cast<float>(near.SamplesZ() - 1));
    return {corner, corner + span};
}

float TerrainScatterGround::HeightAt(float x, float z) const {
    return _terrain.HeightAt(x, z);
}

float TerrainScatterGround::UpAt(float x, float z) const {
    constexpr float d = 0.5f;
    const float dx = _terrain.HeightAt(x + d, z) - _terrain.HeightAt(x - d, z);
    const float dz = _terrain.HeightAt(x, z + d) - _terrain.HeightAt(x, z - d);
    return glm::normalize(glm::vec3(-dx, 2.0f * d, -dz)).y;
}

float TerrainScatterGround::LayerWeight(int layer, float x, float z) const {
    if (layer < 0 || layer > 3) {
        return 0.0f;
    }
    if (_splat.empty()) {
        return layer == 3 ? 1.0f : 0.0f;
    }
    const ScatterArea area = NearArea();
    const float u = (x - area.min.x) / (area.max.x - area.min.x);
    const float v = (area.max.y - z) / (area.max.y - area.min.y);  // row 0 is north
    const int i = std::clamp(static_cast<int>(u * static_cast<float>(_width)), 0, _width - 1);
    const int j = std::clamp(static_cast<int>(v * static_cast<float>(_height)), 0, _height - 1);
    return static_cast<float>(_splat[static_cast<std::size_t>((j * _width + i) * 4 + layer)]) /
           255.0f;
}

}  // namespace engine
