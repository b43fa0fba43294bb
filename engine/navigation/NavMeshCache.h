#pragma once
// Baked meshes kept in memory for the run, one per scene: the last mesh baked for a scene name
// and the hash of the input it came from. A reload of an unchanged scene finds it again; a scene
// whose geometry (or the bake settings) changed bakes anew and replaces its entry.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class NavMeshData;

class NavMeshCache {
public:
    // The mesh baked for `scene` from input with this hash, or null.
    std::shared_ptr<NavMeshData> Find(std::string_view scene, std::uint64_t inputHash) const;
    void Store(std::string_view scene, std::uint64_t inputHash, std::shared_ptr<NavMeshData> mesh);
    std::size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        std::uint64_t inputHash = 0;
        std::shared_ptr<NavMeshData> mesh;
    };
    std::unordered_map<std::string, Entry> _entries;
};

}  // namespace engine
