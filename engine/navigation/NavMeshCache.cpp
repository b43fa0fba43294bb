/*
 * Looks up by scene name first and by hash second: a stale hash is a miss that leaves the old
 * entry in place until Store overwrites it under the same name.
 */
#include "engine/navigation/NavMeshCache.h"

namespace engine {

std::shared_ptr<NavMeshData> NavMeshCache::Find(std::string_view scene,
                                                std::uint64_t inputHash) const {
    const auto it = _entries.find(std::string(scene));
    if (it == _entries.end() || it->second.inputHash != inputHash) {
        return nullptr;
    }
    return it->second.mesh;
}

void NavMeshCache::Store(std::string_view scene, std::uint64_t inputHash,
                         std::shared_ptr<NavMeshData> mesh) {
    _entries[std::string(scene)] = Entry{inputHash, std::move(mesh)};
}

}  // namespace engine
