#pragma once
// The resources folder: data assets and prefab templates loaded by path without extension
// ("Services/MissionSettings" is Assets/Resources/Services/MissionSettings.json). Each file is
// read once and kept for the run. A missing file answers none quietly; a malformed one answers
// none after one error line.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Asset.h"

namespace engine {

class World;

class Resources {
public:
    Resources(World& world, std::filesystem::path root);
    ~Resources();

    static Resources& Current();
    static bool HasCurrent();

    const std::filesystem::path& Root() const { return _root; }

    // An asset of type T (or derived), or a prefab template when T is GameObject.
    template <class T>
    T* Load(std::string_view path) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return LoadPrefab(path);
        } else {
            return dynamic_cast<T*>(LoadAsset(path));
        }
    }
    // Every asset of type T in `folder` and below, ordered by path.
    template <class T>
    std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> found;
        for (const std::string& path : ListFolder(folder)) {
            if constexpr (std::is_same_v<T, GameObject>) {
                if (GameObject* prefab = LoadPrefab(path)) {
                    found.push_back(prefab);
                }
            } else if (T* asset = dynamic_cast<T*>(LoadAsset(path, /*quietTypeMismatch=*/true))) {
                found.push_back(asset);
            }
        }
        return found;
    }

    Asset* LoadAsset(std::string_view path, bool quietTypeMismatch = false);
    // The path an asset was loaded from, or empty; for error lines, not for frame work.
    std::string PathOf(const Asset* asset) const;
    GameObject* LoadPrefab(std::string_view path);
    // The parsed JSON of a resources file, or null (missing or malformed).
    const nlohmann::json* LoadJson(std::string_view path);

private:
    struct Entry {
        bool loaded = false;
        std::unique_ptr<nlohmann::json> json;  // made on the first fetch
        std::unique_ptr<Asset> asset;
        Ref<GameObject> prefab;
        bool failed = false;
    };
    Entry& Fetch(std::string_view path);
    std::vector<std::string> ListFolder(std::string_view folder) const;

    World& _world;
    std::filesystem::path _root;
    std::unordered_map<std::string, Entry> _entries;
};

}  // namespace engine
