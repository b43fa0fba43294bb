/*
 * Keeps the geometry arrays and bumps the version with each change. The arrays are replaced one at
 * a time, so they may disagree between two setter calls; IsValid tells whether they fit together.
 */
#include "engine/scene/Mesh.h"

#include <glm/geometric.hpp>

namespace engine {

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    _vertices = std::move(vertices);
    _boundsMin = _boundsMax = glm::vec3(0.0f);
    if (!_vertices.empty()) {
        // Starts from a real vertex, not from zero: a mesh spanning x 5 to 8 would otherwise get a
        // box from 0 to 8.
        _boundsMin = _boundsMax = _vertices.front();
        for (const glm::vec3& v : _vertices) {
            _boundsMin = glm::min(_boundsMin, v);
            _boundsMax = glm::max(_boundsMax, v);
        }
    }
    Touch();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    _normals = std::move(normals);
    Touch();
}

void Mesh::SetUvs(std::vector<glm::vec2> uvs) {
    _uvs = std::move(uvs);
    Touch();
}

void Mesh::SetIndices(std::vector<std::uint32_t> indices) {
    _indices = std::move(indices);
    Touch();
}

void Mesh::SetColors(std::vector<glm::vec4> colors) {
    _colors = std::move(colors);
    Touch();
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _uvs.clear();
    _indices.clear();
    _colors.clear();
    _boundsMin = _boundsMax = glm::vec3(0.0f);
    Touch();
}

// Sums the face normals at each vertex, then scales the sums to unit length. Leftover indices that
// make no whole triangle are ignored, and so are triangles naming a missing vertex, so this can
// run on a mesh that IsValid refuses.
void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> normals(_vertices.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < _indices.size(); i += 3) {
        const std::uint32_t a = _indices[i];
        const std::uint32_t b = _indices[i + 1];
        const std::uint32_t c = _indices[i + 2];
        if (a >= _vertices.size() || b >= _vertices.size() || c >= _vertices.size()) {
            continue;
        }
        // Unnormalised: its length is twice the area, which gives the weighting.
        const glm::vec3 face = glm::cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (glm::vec3& n : normals) {
        const float length = glm::length(n);
        // A vertex in no triangle, or one whose faces cancel out, has a zero sum; it gets straight
        // up instead of a division by zero.
        n = length > 0.0f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    SetNormals(std::move(normals));
}

bool Mesh::IsValid() const {
    if (_indices.size() % 3 != 0) {
        return false;
    }
    if (!_normals.empty() && _normals.size() != _vertices.size()) {
        return false;
    }
    if (!_uvs.empty() && _uvs.size() != _vertices.size()) {
        return false;
    }
    if (!_colors.empty() && _colors.size() != _vertices.size()) {
        return false;
    }
    for (const std::uint32_t index : _indices) {
        if (index >= _vertices.size()) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
