/*
 * Answers point, height and normal queries on a grid of samples stored row by row. Heights are
 * read through Sample, whose clamping lets the other methods ask for neighbours past the edge.
 */
#include "engine/scene/HeightGrid.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

// `heights` must hold samplesX * samplesZ values, as Sample indexes it by those two numbers alone.
HeightGrid::HeightGrid(int samplesX, int samplesZ, float cell, glm::vec2 corner,
                       std::vector<float> heights)
    : _samplesX(samplesX),
      _samplesZ(samplesZ),
      _cell(cell),
      _corner(corner),
      _heights(std::move(heights)) {}

float HeightGrid::Sample(int i, int j) const {
    // A default grid has no samples, and std::clamp needs an upper bound that is not below the
    // lower one.
    if (_heights.empty()) {
        return 0.0f;
    }
    i = std::clamp(i, 0, _samplesX - 1);
    j = std::clamp(j, 0, _samplesZ - 1);
    return _heights[static_cast<std::size_t>(j) * static_cast<std::size_t>(_samplesX) +
                    static_cast<std::size_t>(i)];
}

glm::vec3 HeightGrid::Point(int i, int j) const {
    return {_corner.x + static_cast<float>(i) * _cell, Sample(i, j),
            _corner.y + static_cast<float>(j) * _cell};
}

float HeightGrid::HeightAt(float x, float z) const {
    if (_samplesX < 2 || _samplesZ < 2) {
        return Sample(0, 0);
    }
    const float u = std::clamp((x - _corner.x) / _cell, 0.0f, static_cast<float>(_samplesX - 1));
    const float v = std::clamp((z - _corner.y) / _cell, 0.0f, static_cast<float>(_samplesZ - 1));
    // On the far edge the cell index steps back by one: with 5 samples, u = 4 gives i = 3 and fx =
    // 1, so i + 1 still exists.
    const int i = std::min(static_cast<int>(u), _samplesX - 2);
    const int j = std::min(static_cast<int>(v), _samplesZ - 2);
    const float fx = u - static_cast<float>(i);
    const float fz = v - static_cast<float>(j);
    const float h00 = Sample(i, j);
    const float h10 = Sample(i + 1, j);
    const float h01 = Sample(i, j + 1);
    const float h11 = Sample(i + 1, j + 1);
    // On the diagonal both formulas agree: fx = fz = 0.5 gives the mean of h10 and h01 either way,
    // so the surface has no step there.
    if (fx + fz <= 1.0f) {
        return h00 + fx * (h10 - h00) + fz * (h01 - h00);
    }
    return h11 + (1.0f - fx) * (h01 - h11) + (1.0f - fz) * (h10 - h11);
}

glm::vec3 HeightGrid::NormalAt(int i, int j) const {
    const float dx = (Sample(i + 1, j) - Sample(i - 1, j)) / (2.0f * _cell);
    const float dz = (Sample(i, j + 1) - Sample(i, j - 1)) / (2.0f * _cell);
    return glm::normalize(glm::vec3(-dx, 1.0f, -dz));
}

}  // namespace engine
