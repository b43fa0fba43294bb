/*
 * Collects the world-space geometry of a navigation bake and hashes it. Gather walks the object
 * tree below each surface and passes drawn meshes or collider shapes to AddMesh, AddBox and
 * AddHeightField. Meshes and boxes become indexed triangles at once, while height fields stay as
 * samples until All splits them and caches the joined result. Whatever adds geometry must drop
 * that cache and extend the bounds. Hash reads the stored parts directly, so asking for it never
 * triggers the split.
 */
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

// A negative determinant means the placement turns the winding of triangles round. Scale (-1, 1,
// 1) gives -1 and mirrors; (-1, -1, 1) gives +1 and is only a rotation.
bool Mirrors(const glm::mat4& m) {
    return glm::determinant(glm::mat3(m)) < 0.0f;
}

glm::vec3 Place(const glm::mat4& m, const glm::vec3& p) {
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

// The drawn mesh, else the solid collider shapes.
void AddShapes(GameObject& object, bool walkable, NavMeshInput& input) {
    const glm::mat4& placement = object.GetTransform().LocalToWorldMatrix();
    // A source without a mesh, or with a mesh of no triangles, falls through to the colliders
    // instead of leaving the object empty.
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
        // A collider that is none of the three types below adds nothing.
        if (const auto* terrain = dynamic_cast<const TerrainCollider*>(collider)) {
            if (terrain->IsFarRing()) {
                continue;  // scenery around the battlefield, never driven on
            }
            // The cell size and corner are 2D, so their y is the z axis here. glm::translate
            // multiplies on the right, which puts the corner offset in the object's own space,
            // turned and scaled along with it.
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

// Recurses depth first with the flag of the surface it started from. `surfaceRoot` is true only
// for Gather's own call; without it the starting object would be skipped because of its own
// surface. An inactive object ends the walk for everything below it.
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

// Eight bytes a step (the tail byte by byte): the inputs of a battlefield run to megabytes.
class InputHash {
public:
    // Twenty bytes make two words and four single-byte steps. Because of this grouping, splitting
    // the same bytes over several calls changes the result, so the sequence of calls in Hash is
    // part of the value.
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word = 0;
            // Copied because the data need not be aligned for a 64-bit read.
            std::memcpy(&word, bytes + i, 8);
            Mix(word);
        }
        for (; i < size; ++i) {
            Mix(bytes[i]);
        }
    }
    template <class T>
    void Add(const std::vector<T>& values) {
        // The length goes in first, so an empty vector still counts and the border between two
        // neighbouring vectors affects the hash.
        const std::uint64_t count = values.size();
        Add(&count, sizeof count);
        Add(values.data(), values.size() * sizeof(T));
    }
    // Hashes raw bytes, so T must have no padding, whose content could differ between equal
    // values.
    template <class T>
    void AddValue(const T& value) {
        Add(&value, sizeof value);
    }
    std::uint64_t Value() const { return _hash ^ (_hash >> 31); }

private:
    // Multiplication carries changes only towards higher bits; the rotation by 27 brings the high
    // ones back down for the next step.
    void Mix(std::uint64_t word) {
        _hash ^= word * 0x9e3779b97f4a7c15ull;
        _hash = ((_hash << 27) | (_hash >> 37)) * 0x100000001b3ull + 0x52dce729ull;
    }

    std::uint64_t _hash = 0xcbf29ce484222325ull;
};

}  // namespace

NavMeshInput NavMeshInput::Gather(const World& world) {
    NavMeshInput input;
    // Vertices are appended in the order the surfaces come, so that order affects the hash as
    // well.
    for (NavMeshSurface* surface : world.FindObjectsOfType<NavMeshSurface>()) {
        AddTree(surface->GetGameObject(), surface->walkable, true, input);
    }
    return input;
}

void NavMeshInput::Grow(const glm::vec3& v) {
    // The first point sets both bounds. Starting from the initial zeros would stretch a scene
    // lying between 10 and 20 down to 0; with no point at all the bounds stay zero.
    if (!_anyPoint) {
        _anyPoint = true;
        _min = v;
        _max = v;
    } else {
        _min = glm::min(_min, v);
        _max = glm::max(_max, v);
    }
}

int NavMeshInput::AddVertex(const glm::vec3& v) {
    _all.reset();
    Grow(v);
    _vertices.insert(_vertices.end(), {v.x, v.y, v.z});
    // Three floats make a vertex, so 12 floats after the insert give index 12 / 3 - 1 = 3.
    return static_cast<int>(_vertices.size() / 3 - 1);
}

std::size_t NavMeshInput::TriangleCount() const {
    // There is one walkable flag per stored triangle. Fields are counted from their dimensions, 8
    // for 3 by 3 samples, without splitting them.
    std::size_t count = _walkable.size();
    for (const NavMeshHeightField& field : _fields) {
        count += field.TriangleCount();
    }
    return count;
}

// The returned reference is good only until geometry is added, which resets _all. A copied input
// shares the finished triangles until one of the two changes.
const NavMeshInput::Triangulated& NavMeshInput::All() const {
    if (_all) {
        return *_all;
    }
    auto all = std::make_shared<Triangulated>();
    std::size_t samples = 0;
    std::size_t triangles = 0;
    // Totals the fields first, so the large arrays can be reserved once instead of growing sample
    // by sample.
    for (const NavMeshHeightField& field : _fields) {
        samples +=
            static_cast<std::size_t>(field.samplesX) * static_cast<std::size_t>(field.samplesZ);
        triangles += field.TriangleCount();
    }
    all->vertices.reserve(_vertices.size() + samples * 3);
    all->triangles.reserve(_triangles.size() + triangles * 3);
    all->walkable.reserve(_walkable.size() + triangles);
    all->vertices = _vertices;
    all->triangles = _triangles;
    all->walkable = _walkable;
    for (const NavMeshHeightField& field : _fields) {
        // Corners numbers samples within its field, so they are shifted by the vertices already
        // there. After one box (8 vertices), sample (1, 1) of a field 3 samples wide is 8 + 1 + 1
        // * 3 = 12. The vertices must therefore go in with x fastest.
        const int first = static_cast<int>(all->vertices.size() / 3);
        for (int z = 0; z < field.samplesZ; ++z) {
            for (int x = 0; x < field.samplesX; ++x) {
                const glm::vec3 v = field.Vertex(x, z);
                all->vertices.insert(all->vertices.end(), {v.x, v.y, v.z});
            }
        }
        // There is one cell fewer than samples each way. Corners has already applied the field's
        // mirroring, so nothing is swapped here.
        for (int z = 0; z + 1 < field.samplesZ; ++z) {
            for (int x = 0; x + 1 < field.samplesX; ++x) {
                for (int half = 0; half < 2; ++half) {
                    int corner[3];
                    field.Corners(x, z, half, corner);
                    all->triangles.insert(
                        all->triangles.end(),
                        {first + corner[0], first + corner[1], first + corner[2]});
                    all->walkable.push_back(field.walkable ? 1 : 0);
                }
            }
        }
    }
    _all = std::move(all);
    return *_all;
}

void NavMeshInput::AddTriangle(int a, int b, int c, bool mirrored, bool walkable) {
    _all.reset();
    // Swapping two corners reverses the winding, which undoes the flip the mirrored placement
    // causes.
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
    // Must be read before the vertices are added, as the mesh's own indices start at zero.
    const int first = static_cast<int>(_vertices.size() / 3);
    _vertices.reserve(_vertices.size() + mesh.Vertices().size() * 3);
    for (const glm::vec3& v : mesh.Vertices()) {
        AddVertex(Place(localToWorld, v));
    }
    const auto& indices = mesh.Indices();
    _triangles.reserve(_triangles.size() + indices.size());
    _walkable.reserve(_walkable.size() + indices.size() / 3);
    // Indices left over after the last full triple are ignored: 7 indices give 2 triangles.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        AddTriangle(first + static_cast<int>(indices[i]), first + static_cast<int>(indices[i + 1]),
                    first + static_cast<int>(indices[i + 2]), mirrored, walkable);
    }
}

void NavMeshInput::AddHeightField(int samplesX, int samplesZ, float cellX, float cellZ,
                                  const std::vector<float>& heights, const glm::mat4& localToWorld,
                                  bool walkable) {
    // Two samples each way make the smallest field, a single cell. The size test keeps every later
    // Vertex call inside the heights.
    if (samplesX < 2 || samplesZ < 2 ||
        heights.size() != static_cast<std::size_t>(samplesX) * static_cast<std::size_t>(samplesZ)) {
        return;  // the collider itself warns about a malformed field
    }
    _all.reset();
    // One negative cell size mirrors an unmirrored placement, two cancel out, and one under a
    // mirroring placement cancels as well.
    NavMeshHeightField field;
    field.samplesX = samplesX;
    field.samplesZ = samplesZ;
    field.cellX = cellX;
    field.cellZ = cellZ;
    field.heights = heights;
    field.localToWorld = localToWorld;
    field.walkable = walkable;
    // Negative cell sizes flip the grid like a mirror does.
    field.mirrored = Mirrors(localToWorld) != ((cellX < 0.0f) != (cellZ < 0.0f));
    // Every sample counts towards the bounds, since a peak may lie anywhere. Vertex reads the
    // field's members, so this comes after they are set and before the field is moved away.
    for (int z = 0; z < samplesZ; ++z) {
        for (int x = 0; x < samplesX; ++x) {
            Grow(field.Vertex(x, z));
        }
    }
    _fields.push_back(std::move(field));
}

void NavMeshInput::AddBox(const glm::vec3& center, const glm::vec3& size,
                          const glm::mat4& localToWorld, bool walkable) {
    const bool mirrored = Mirrors(localToWorld);
    const glm::vec3 half = 0.5f * size;
    std::array<int, 8> corner{};
    // Each bit of the index picks a side: corner 5, binary 101, lies at +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f,
                             (i & 4) ? 1.0f : -1.0f);
        corner[static_cast<std::size_t>(i)] = AddVertex(Place(localToWorld, center + sign * half));
    }
    // Corner bits: 1 = +x, 2 = +y, 4 = +z; each face's quad turns so its normal points out.
    static constexpr int kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    // Each quad is cut along its q0-q2 diagonal, giving 12 triangles on 8 shared vertices. The
    // first face starts with 0, 4, 6, whose normal points to -x.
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
    InputHash hash;
    hash.Add(_vertices);
    hash.Add(_triangles);
    hash.Add(_walkable);
    const std::uint64_t fields = _fields.size();
    hash.AddValue(fields);
    // Fields are hashed member by member because the struct holds a vector and padding. `mirrored`
    // is left out, as it follows from the placement and the signs of the cell sizes.
    for (const NavMeshHeightField& field : _fields) {
        hash.AddValue(field.samplesX);
        hash.AddValue(field.samplesZ);
        hash.AddValue(field.cellX);
        hash.AddValue(field.cellZ);
        hash.AddValue(field.localToWorld);
        hash.AddValue(field.walkable);
        hash.Add(field.heights);
    }
    // A setting that changes the baked mesh has to be listed here; otherwise changing it would
    // keep the hash, and a mesh baked with the old value would still match.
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
