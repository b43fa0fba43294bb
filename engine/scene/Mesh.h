#pragma once
// Triangle geometry: positions, normals, texture coordinates and the triangle list (three
// indices per triangle, clockwise as seen from the front, so the plain cross product
// (b - a) x (c - a) points out of the front face). A component that builds geometry fills one and
// hands it to a MeshFilter; the renderer uploads it again whenever its version changes.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// The renderer's copy of a mesh on the GPU; only the back end knows what it holds.
class MeshGpuData {
public:
    virtual ~MeshGpuData() = default;
};

class Mesh {
public:
    Mesh() = default;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::vector<glm::vec3>& Vertices() const { return _vertices; }
    const std::vector<glm::vec3>& Normals() const { return _normals; }
    const std::vector<glm::vec2>& Uvs() const { return _uvs; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    // Per-vertex colours multiplied into the surface colour; empty means white.
    const std::vector<glm::vec4>& Colors() const { return _colors; }

    // Each setter bumps the version. Normals and UVs are either empty or one per vertex.
    void SetVertices(std::vector<glm::vec3> vertices);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetUvs(std::vector<glm::vec2> uvs);
    void SetIndices(std::vector<std::uint32_t> indices);
    void SetColors(std::vector<glm::vec4> colors);
    void Clear();
    // Smooth normals from the triangles, each face weighted by its area.
    void RecalculateNormals();

    // Every index names a vertex, whole triangles only, normals and UVs sized like the vertices.
    bool IsValid() const;
    std::size_t TriangleCount() const { return _indices.size() / 3; }

    // Axis-aligned box around the vertices, in the mesh's own space.
    glm::vec3 BoundsMin() const { return _boundsMin; }
    glm::vec3 BoundsMax() const { return _boundsMax; }

    std::uint64_t Version() const { return _version; }

    // Back end only.
    MeshGpuData* GpuData() const { return _gpu.get(); }
    void SetGpuData(std::unique_ptr<MeshGpuData> data) const { _gpu = std::move(data); }

private:
    void Touch() { ++_version; }

    std::vector<glm::vec3> _vertices;
    std::vector<glm::vec3> _normals;
    std::vector<glm::vec2> _uvs;
    std::vector<std::uint32_t> _indices;
    std::vector<glm::vec4> _colors;
    glm::vec3 _boundsMin{0.0f};
    glm::vec3 _boundsMax{0.0f};
    std::uint64_t _version = 1;
    mutable std::unique_ptr<MeshGpuData> _gpu;
};

}  // namespace engine
