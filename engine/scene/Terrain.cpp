/*
 * Answers ground heights and supplies meshes for a terrain described by a resources file.
 * Everything rests on Data(), which loads the description once on first use; without it heights
 * fall back to the object's own and there are no chunks or ring. The near grid is cut into square
 * chunks whose meshes are built per detail level when first asked for, and the far grid becomes a
 * single ring mesh. Enabled terrains also enter a shared list that other code reads through
 * AllEnabled().
 */
#include "engine/scene/Terrain.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TerrainMesher.h"

namespace engine {

namespace {
std::vector<Terrain*>& Enabled() {
    // Created on first use, so it does not depend on the order in which static objects are
    // initialised.
    static std::vector<Terrain*> list;
    return list;
}

// Judges the text of the path only: "Ground/Coast" passes, while "Ground/../Coast" is refused even
// though it would end up inside the folder.
bool InsideResources(const std::string& path) {
    if (path.empty() || std::filesystem::path(path).is_absolute()) {
        return false;
    }
    for (const auto& part : std::filesystem::path(path)) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}
}  // namespace

Terrain::Terrain() = default;
Terrain::~Terrain() {
    // Covers a terrain destroyed while still listed, which would leave a dangling pointer; erasing
    // an absent one does nothing.
    std::erase(Enabled(), this);
}

std::span<Terrain* const> Terrain::AllEnabled() {
    // The span views the live list, so enabling or disabling a terrain while walking it can
    // invalidate it.
    return Enabled();
}

void Terrain::OnEnable() {
    // Keeps each terrain in the list once, however often it is enabled.
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) {
        Enabled().push_back(this);
    }
}

void Terrain::OnDisable() {
    std::erase(Enabled(), this);
}

const TerrainData* Terrain::Data() {
    if (_tried) {
        return _data.get();
    }
    // Set before any work, so a failure is reported once and not on each height query. It also
    // means that changing `asset` afterwards has no effect.
    _tried = true;
    const std::string owner = HasGameObject() ? GetGameObject().GetName() : "";
    if (!InsideResources(asset) || !Resources::HasCurrent()) {
        Console::Error(
            fmt::format("Terrain on '{}': '{}' is not a resources path; no ground", owner, asset));
        return nullptr;
    }
    Resources& resources = Resources::Current();
    const std::filesystem::path file = resources.Root() / (asset + ".json");
    const nlohmann::json* description = resources.LoadJson(asset);
    if (description == nullptr) {
        // A malformed file has been reported by the loader already.
        if (!std::filesystem::exists(file)) {
            Console::Error(
                fmt::format("Terrain on '{}': {} is missing; no ground", owner, file.string()));
        }
        return nullptr;
    }
    // For "Ground/Coast" this is "Ground", the resources path of the folder that
    // file.parent_path() names on disk.
    const std::string folder = std::filesystem::path(asset).parent_path().generic_string();
    std::string error;
    _data = TerrainData::Load(file.parent_path(), folder, *description, error);
    if (_data == nullptr) {
        Console::Error(
            fmt::format("Terrain on '{}' from {}: {}; no ground", owner, file.string(), error));
    }
    return _data.get();
}

float Terrain::HeightAt(float x, float z) {
    const glm::vec3 origin = HasGameObject() ? GetTransform().GetPosition() : glm::vec3(0.0f);
    const TerrainData* data = Data();
    if (data == nullptr) {
        return origin.y;
    }
    // Only the object's position is taken off; its rotation and scale play no part in heights.
    const float lx = x - origin.x;
    const float lz = z - origin.z;
    const HeightGrid& near = data->Near();
    // N samples bound N - 1 cells: 257 samples spaced 2 apart span 512.
    const float spanX = near.Cell() * static_cast<float>(near.SamplesX() - 1);
    const float spanZ = near.Cell() * static_cast<float>(near.SamplesZ() - 1);
    // Corner() is two-dimensional, so its y is the grid's z. Points on the border count as near.
    const bool onNear = lx >= near.Corner().x && lx <= near.Corner().x + spanX &&
                        lz >= near.Corner().y && lz <= near.Corner().y + spanZ;
    if (onNear || data->Far().Empty()) {
        return origin.y + near.HeightAt(lx, lz);
    }
    return origin.y + data->Far().HeightAt(lx, lz);
}

int Terrain::ChunksX() {
    const TerrainData* data = Data();
    // Whole chunks only: 257 samples with 64 cells a chunk give 256 / 64 = 4, and a remainder is
    // dropped. The test on chunkCells also keeps the division from dividing by zero.
    return data == nullptr || chunkCells < 1 ? 0 : (data->Near().SamplesX() - 1) / chunkCells;
}

int Terrain::ChunksZ() {
    const TerrainData* data = Data();
    return data == nullptr || chunkCells < 1 ? 0 : (data->Near().SamplesZ() - 1) / chunkCells;
}

const Mesh& Terrain::ChunkMesh(int cx, int cz, int level) {
    const int columns = ChunksX();
    const int rows = ChunksZ();
    if (_chunks.empty()) {
        // One slot for each chunk and level, sized once. chunkCells must not change afterwards,
        // since the index below is worked out from the current column count.
        _chunks.resize(static_cast<std::size_t>(columns * rows * TerrainMesher::kLevels));
    }
    // The inner max keeps the upper bound from falling below the lower one when there are no
    // chunks, which std::clamp does not allow.
    cx = std::clamp(cx, 0, std::max(columns - 1, 0));
    cz = std::clamp(cz, 0, std::max(rows - 1, 0));
    level = std::clamp(level, 0, TerrainMesher::kLevels - 1);
    static const Mesh kNone;
    if (_chunks.empty()) {
        return kNone;
    }
    // Row by row, with a chunk's levels side by side: with 4 columns, chunk (2, 1) is number 6 and
    // starts at 6 * kLevels.
    auto& slot =
        _chunks[static_cast<std::size_t>((cz * columns + cx) * TerrainMesher::kLevels + level)];
    if (slot == nullptr) {
        slot = std::make_unique<Mesh>();
        // Slots exist only when there are chunks, and chunks only when the data loaded, so _data
        // is not null here.
        TerrainMesher::BuildChunk(_data->Near(), cx * chunkCells, cz * chunkCells, chunkCells,
                                  level, *slot);
    }
    return *slot;
}

glm::vec3 Terrain::ChunkCentre(int cx, int cz) {
    const int columns = ChunksX();
    const int rows = ChunksZ();
    if (_centres.empty() && columns > 0) {
        const HeightGrid& near = _data->Near();
        _centres.reserve(static_cast<std::size_t>(columns * rows));
        for (int z = 0; z < rows; ++z) {
            for (int x = 0; x < columns; ++x) {
                // The middle sample of the chunk: with 64 cells, chunk 1 gives 64 + 32 = 96. The
                // terrain's position is not added to the centre.
                const int i = x * chunkCells + chunkCells / 2;
                const int j = z * chunkCells + chunkCells / 2;
                _centres.push_back(near.Point(i, j));
            }
        }
    }
    // Past this test there is at least one column and one row, so the clamps below have valid
    // bounds.
    if (_centres.empty()) {
        return glm::vec3(0.0f);
    }
    cx = std::clamp(cx, 0, columns - 1);
    cz = std::clamp(cz, 0, rows - 1);
    return _centres[static_cast<std::size_t>(cz * columns + cx)];
}

float Terrain::ChunkRadius() {
    const TerrainData* data = Data();
    if (data == nullptr) {
        return 0.0f;
    }
    // Half the diagonal plus room for the chunk's hills and skirts.
    const float half = 0.5f * static_cast<float>(chunkCells) * data->Near().Cell();
    // 1.415 is just over the square root of 2, turning half a side into half a diagonal. 64 cells
    // of size 2 give 64 * 1.415 + 30 = 120.56.
    return half * 1.415f + 30.0f;
}

const Mesh* Terrain::RingMesh() {
    const TerrainData* data = Data();
    if (data == nullptr || data->Far().Empty()) {
        return nullptr;
    }
    // Built on the first request and kept, so the returned pointer stays good for the terrain's
    // lifetime.
    if (_ring == nullptr) {
        _ring = std::make_unique<Mesh>();
        TerrainMesher::BuildRing(data->Far(), data->FarInnerSquare(), *_ring);
    }
    return _ring.get();
}

}  // namespace engine
