#include "engine/navigation/NavMeshInput.h"

#include <array>
#include <cstring>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/IMeshSource.h"
#include "engine/scene/Mesh.h"

namespace engine {

namespace {

bool Mirrors(const glm::mat4& m) {
    return glm::determinant(glm::mat3(m)) < 0.0f;
}

glm::vec3 Place(const glm::mat4& m, const glm::vec3& p) {
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

// The drawn mesh, else the solid collider shapes.
void AddShapes(GameObject& object, bool walkable, NavMeshInput& input) {
    const glm::mat4& placement = object.GetTransform().LocalToWorldMatrix();
    if (auto* filter = object.GetComponent<IMeshSource>()) {
        if (const Mesh* mesh = filter->GetMesh(); mesh != nullptr && mesh->TriangleCount() > 0) {
            input.AddMesh(*mesh, placement, walkable);
            return;
        }
    }
    for (const auto& component : object.Components()) {
        const auto* collider = dynamic_cast<const Collider*>(component.get());
        if (collider == nullptr || !collider->IsEnabled() || collider->IsTrigger()) {
            continue;
        }
        if (const auto* terrain = dynamic_cast<const TerrainCollider*>(collider)) {
            if (terrain->IsFarRing()) {
                continue;  // scenery around the battlefield, never driven on
            }
            input.AddHeightField(
                terrain->GetSamplesX(), terrain->GetSamplesZ(), terrain->GetCellSize().x,
                terrain->GetCellSize().y, terrain->GetHeights(),
                glm::translate(placement,
                               glm::vec3(terrain->GetCorner().x, 0.0f, terrain->GetCorner().y)),
                walkable);
        } else if (const auto* meshCollider = dynamic_cast<const MeshCollider*>(collider)) {
            if (const Mesh* mesh = meshCollider->GetMesh()) {
                input.AddMesh(*mesh, placement, walkable);
            }
        } else if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) {
            input.AddBox(box->GetCenter(), box->GetSize(), placement, walkable);
        }
    }
}

void AddTree(GameObject& object, bool walkable, bool surfaceRoot, NavMeshInput& input) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (!surfaceRoot && object.GetComponent<NavMeshSurface>() != nullptr) {
        return;  // that surface gathers its own subtree
    }
    AddShapes(object, walkable, input);
    for (Transform* child : object.GetTransform().Children()) {
        AddTree(child->GetGameObject(), walkable, false, input);
    }
}

class Fnv1a {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            _hash = (_hash ^ bytes[i]) * 0x100000001b3ull;
        }
    }
    template <class T>
    void Add(const std::vector<T>& values) {
        const std::uint64_t count = values.size();
        Add(&count, sizeof count);
        Add(values.data(), values.size() * sizeof(T));
    }
    template <class T>
    void AddValue(const T& value) {
        Add(&value, sizeof value);
    }
    std::uint64_t Value() const { return _hash; }

private:
    std::uint64_t _hash = 0xcbf29ce484222325ull;
};

}  // namespace

NavMeshInput NavMeshInput::Gather(const World& world) {
    NavMeshInput input;
    for (NavMeshSurface* surface : world.FindObjectsOfType<NavMeshSurface>()) {
        AddTree(surface->GetGameObject(), surface->walkable, true, input);
    }
    return input;
}

int NavMeshInput::AddVertex(const glm::vec3& v) {
    if (_vertices.empty()) {
        _min = v;
        _max = v;
    } else {
        _min = glm::min(_min, v);
        _max = glm::max(_max, v);
    }
    _vertices.insert(_vertices.end(), {v.x, v.y, v.z});
    return static_cast<int>(_vertices.size() / 3 - 1);
}

void NavMeshInput::AddTriangle(int a, int b, int c, bool mirrored, bool walkable) {
    if (mirrored) {
        std::swap(b, c);
    }
    _triangles.insert(_triangles.end(), {a, b, c});
    _walkable.push_back(walkable ? 1 : 0);
}

void NavMeshInput::AddMesh(const Mesh& mesh, const glm::mat4& localToWorld, bool walkable) {
    if (!mesh.IsValid()) {
        return;
    }
    const bool mirrored = Mirrors(localToWorld);
    const int first = static_cast<int>(_vertices.size() / 3);
    _vertices.reserve(_vertices.size() + mesh.Vertices().size() * 3);
    for (const glm::vec3& v : mesh.Vertices()) {
        AddVertex(Place(localToWorld, v));
    }
    const auto& indices = mesh.Indices();
    _triangles.reserve(_triangles.size() + indices.size());
    _walkable.reserve(_walkable.size() + indices.size() / 3);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        AddTriangle(first + static_cast<int>(indices[i]), first + static_cast<int>(indices[i + 1]),
                    first + static_cast<int>(indices[i + 2]), mirrored, walkable);
    }
}

void NavMeshInput::AddHeightField(int samplesX, int samplesZ, float cellX, float cellZ,
                                  const std::vector<float>& heights, const glm::mat4& localToWorld,
                                  bool walkable) {
    if (samplesX < 2 || samplesZ < 2 ||
        heights.size() != static_cast<std::size_t>(samplesX) * static_cast<std::size_t>(samplesZ)) {
        return;  // the collider itself warns about a malformed field
    }
    // Negative cell sizes flip the grid like a mirror does.
    const bool mirrored = Mirrors(localToWorld) != ((cellX < 0.0f) != (cellZ < 0.0f));
    const int first = static_cast<int>(_vertices.size() / 3);
    const auto samples = static_cast<std::size_t>(samplesX) * static_cast<std::size_t>(samplesZ);
    _vertices.reserve(_vertices.size() + samples * 3);
    _triangles.reserve(_triangles.size() + samples * 6);
    _walkable.reserve(_walkable.size() + samples * 2);
    for (int z = 0; z < samplesZ; ++z) {
        for (int x = 0; x < samplesX; ++x) {
            const float h = heights[static_cast<std::size_t>(z * samplesX + x)];
            AddVertex(Place(localToWorld,
                            {static_cast<float>(x) * cellX, h, static_cast<float>(z) * cellZ}));
        }
    }
    for (int z = 0; z + 1 < samplesZ; ++z) {
        for (int x = 0; x + 1 < samplesX; ++x) {
            const int a = first + z * samplesX + x;
            const int b = a + 1;
            const int c = a + samplesX;
            const int d = c + 1;
            // Faces up: (c - a) x (b - a) has a positive y.
            AddTriangle(a, c, b, mirrored, walkable);
            AddTriangle(b, c, d, mirrored, walkable);
        }
    }
}

void NavMeshInput::AddBox(const glm::vec3& center, const glm::vec3& size,
                          const glm::mat4& localToWorld, bool walkable) {
    const bool mirrored = Mirrors(localToWorld);
    const glm::vec3 half = 0.5f * size;
    std::array<int, 8> corner{};
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f,
                             (i & 4) ? 1.0f : -1.0f);
        corner[static_cast<std::size_t>(i)] = AddVertex(Place(localToWorld, center + sign * half));
    }
    // Corner bits: 1 = +x, 2 = +y, 4 = +z; each face's quad turns so its normal points out.
    static constexpr int kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    for (const auto& face : kFaces) {
        const int q0 = corner[static_cast<std::size_t>(face[0])];
        const int q1 = corner[static_cast<std::size_t>(face[1])];
        const int q2 = corner[static_cast<std::size_t>(face[2])];
        const int q3 = corner[static_cast<std::size_t>(face[3])];
        AddTriangle(q0, q1, q2, mirrored, walkable);
        AddTriangle(q0, q2, q3, mirrored, walkable);
    }
}

std::uint64_t NavMeshInput::Hash(const NavMeshBuildSettings& settings) const {
    Fnv1a hash;
    hash.Add(_vertices);
    hash.Add(_triangles);
    hash.Add(_walkable);
    hash.AddValue(settings.cellSize);
    hash.AddValue(settings.cellHeight);
    hash.AddValue(settings.agentRadius);
    hash.AddValue(settings.agentHeight);
    hash.AddValue(settings.agentMaxClimb);
    hash.AddValue(settings.agentMaxSlope);
    hash.AddValue(settings.tileCells);
    return hash.Value();
}

}  // namespace engine
