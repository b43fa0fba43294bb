#pragma once
// The triangles a bake starts from, in world space, each marked walkable or an obstacle: what the
// NavMeshSurface components of the loaded objects hold. Its hash (with the bake settings) says
// whether a mesh baked before still fits the same scene. Height fields are kept as their samples
// and split into triangles only when something reads every triangle (a bake), after the meshes
// and boxes: a scene whose mesh is cached never pays for half a million terrain triangles.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/navigation/NavMeshHeightField.h"

namespace engine {

class Mesh;
class NavMeshBuildSettings;
class World;

class NavMeshInput {
public:
    // Every surface of the world's live objects (templates never).
    static NavMeshInput Gather(const World& world);

    // Adds `mesh` placed by `localToWorld`.
    void AddMesh(const Mesh& mesh, const glm::mat4& localToWorld, bool walkable);
    // Adds a height field of samplesX by samplesZ heights (x fastest), `cellX`/`cellZ` apart.
    void AddHeightField(int samplesX, int samplesZ, float cellX, float cellZ,
                        const std::vector<float>& heights, const glm::mat4& localToWorld,
                        bool walkable);
    // Adds a box of `size` around `center` in the space of `localToWorld`.
    void AddBox(const glm::vec3& center, const glm::vec3& size, const glm::mat4& localToWorld,
                bool walkable);

    bool Empty() const { return _walkable.empty() && _fields.empty(); }
    std::size_t TriangleCount() const;
    // Every triangle: x, y, z per vertex, three vertex indices per triangle, one flag per
    // triangle; the height fields' come last.
    const std::vector<float>& Vertices() const { return All().vertices; }
    const std::vector<int>& Triangles() const { return All().triangles; }
    const std::vector<std::uint8_t>& Walkable() const { return All().walkable; }
    // The meshes' and boxes' triangles alone, and the height fields as samples.
    const std::vector<float>& MeshVertices() const { return _vertices; }
    const std::vector<int>& MeshTriangles() const { return _triangles; }
    const std::vector<std::uint8_t>& MeshWalkable() const { return _walkable; }
    const std::vector<NavMeshHeightField>& HeightFields() const { return _fields; }
    glm::vec3 BoundsMin() const { return _min; }
    glm::vec3 BoundsMax() const { return _max; }

    std::uint64_t Hash(const NavMeshBuildSettings& settings) const;

private:
    struct Triangulated {
        std::vector<float> vertices;
        std::vector<int> triangles;
        std::vector<std::uint8_t> walkable;
    };
    const Triangulated& All() const;
    void Grow(const glm::vec3& v);
    int AddVertex(const glm::vec3& v);
    // Keeps the front face of a mirrored placement in front.
    void AddTriangle(int a, int b, int c, bool mirrored, bool walkable);

    std::vector<float> _vertices;
    std::vector<int> _triangles;
    std::vector<std::uint8_t> _walkable;
    std::vector<NavMeshHeightField> _fields;
    mutable std::shared_ptr<const Triangulated> _all;  // made on first read, dropped on change
    bool _anyPoint = false;
    glm::vec3 _min{0.0f};
    glm::vec3 _max{0.0f};
};

}  // namespace engine
