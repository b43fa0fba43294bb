/*
 * Finds, reads and remembers model files. Load looks in a map keyed by root and path together; on
 * a miss, Read checks the path, picks the file and hands it to GltfReader. Whatever Read returns
 * is stored, null included, so a failed model is neither read nor reported again until Clear
 * empties the map.
 */
#include "engine/render/ModelLibrary.h"

#include <fmt/format.h>

#include <string>
#include <unordered_map>

#include "engine/core/Console.h"
#include "engine/render/GltfReader.h"
#include "engine/render/TextureImages.h"

namespace engine {

namespace {

// Paths stay inside the resources folder: "..", "." and empty parts are refused.
bool SafePath(std::string_view path) {
    if (path.empty()) {
        return false;
    }
    std::size_t start = 0;
    // The test is <= so that a trailing slash is refused: "a/" leaves start at 2, equal to the
    // size, and the last part comes out empty. For "a/b" start goes 0, 2, 4 and the loop ends.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.find('\\') != part.npos) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::shared_ptr<const ModelData> Read(const std::filesystem::path& root, const std::string& path) {
    if (!SafePath(path)) {
        Console::Error(fmt::format("Model '{}' is not a resources path", path));
        return nullptr;
    }
    std::filesystem::path file = root / (path + ".glb");
    // With an error code, a failed file query counts as "not a regular file" instead of throwing.
    // The .glb wins when both files exist, and a broken .glb does not fall back to the .gltf.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        file = root / (path + ".gltf");
    }
    if (!std::filesystem::is_regular_file(file, ec)) {
        Console::Error(
            fmt::format("Model '{}' is missing: no {}.glb or .gltf", path, (root / path).string()));
        return nullptr;
    }
    const std::string folder = std::filesystem::path(path).parent_path().generic_string();
    GltfReader::Result result = GltfReader::Read(file, root, path, folder);
    if (!result.model) {
        Console::Error(fmt::format("Model '{}' cannot be read from {}: {}", path, file.string(),
                                   result.error));
        return nullptr;
    }
    // These problems do not stop the load: each is reported and the model is still returned.
    for (const std::string& problem : result.problems) {
        Console::Error(problem);
    }
    return result.model;
}

std::unordered_map<std::string, std::shared_ptr<const ModelData>>& Models() {
    static std::unordered_map<std::string, std::shared_ptr<const ModelData>> models;
    return models;
}

}  // namespace

void ModelLibrary::Clear() {
    // This drops only the map's own references; objects that still hold a model's data or meshes
    // keep them alive.
    Models().clear();
    TextureImages::Clear();
}

std::shared_ptr<const ModelData> ModelLibrary::Load(const std::filesystem::path& resourcesRoot,
                                                    std::string_view path) {
    auto& models = Models();
    const std::string key = (resourcesRoot / path).string();
    if (const auto it = models.find(key); it != models.end()) {
        return it->second;
    }
    std::shared_ptr<const ModelData> model = Read(resourcesRoot, std::string(path));
    models.emplace(key, model);
    return model;
}

}  // namespace engine
