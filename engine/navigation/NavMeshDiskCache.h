#pragma once
// Baked navigation meshes kept on disk between runs, one file per scene in a folder of the data
// folder: "<scene>-<key>.bin", where the key hashes the bake's input and settings with the mesh
// data format and the game version, so a changed scene or a new build never reads an old mesh.
// A short, damaged or foreign file is reported in one line, removed, and the caller bakes again.
// Writes go to a temporary file renamed into place, so a run killed mid-write leaves no half file.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

class dtNavMesh;

namespace engine {

struct DetourMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using DetourMeshPtr = std::unique_ptr<dtNavMesh, DetourMeshDeleter>;

class NavMeshDiskCache {
public:
    explicit NavMeshDiskCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

    // The file key for bake input of this hash (see NavMeshInput::Hash).
    static std::uint64_t Key(std::uint64_t inputHash);
    std::filesystem::path FileFor(std::string_view scene, std::uint64_t key) const;

    // The mesh stored for `scene` under `key`; null when there is none or it is unusable.
    DetourMeshPtr Load(std::string_view scene, std::uint64_t key) const;
    // Stores `mesh` for `scene` under `key` and removes the scene's files of other keys. False
    // when it cannot write; the first such failure of this cache is reported.
    bool Save(std::string_view scene, std::uint64_t key, const dtNavMesh& mesh);

private:
    void RemoveOthers(std::string_view scene, const std::filesystem::path& keep) const;

    std::filesystem::path _folder;
    bool _reportedWriteFailure = false;
};

}  // namespace engine
