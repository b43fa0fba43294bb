#pragma once
// The triangles a bake starts from, in world space, each marked walkable or an obstacle: what the
// NavMeshSurface components of the loaded objects hold. Its hash (with the bake settings) says
// whether a mesh baked before still fits the same scene.

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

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

    bool Empty() const { return _walkable.empty(); }
    std::size_t TriangleCount() const { return _walkable.size(); }
    // x, y, z per vertex, three vertex indices per triangle, one flag per triangle.
    const std::vector<float>& Vertices() const { return _vertices; }
    const std::vector<int>& Triangles() const { return _triangles; }
    const std::vector<std::uint8_t>& Walkable() const { return _walkable; }
    glm::vec3 BoundsMin() const { return _min; }
    glm::vec3 BoundsMax() const { return _max; }

    std::uint64_t Hash(const NavMeshBuildSettings& settings) const;

private:
    int AddVertex(const glm::vec3& v);
    // Keeps the front face of a mirrored placement in front.
    void AddTriangle(int a, int b, int c, bool mirrored, bool walkable);

    std::vector<float> _vertices;
    std::vector<int> _triangles;
    std::vector<std::uint8_t> _walkable;
    glm::vec3 _min{0.0f};
    glm::vec3 _max{0.0f};
};

}  // namespace engine
