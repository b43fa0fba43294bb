#pragma once
// Reads a glTF 2.0 model (binary .glb or text .gltf with its buffers and images) into the
// engine's ModelData: every triangle primitive with positions, normals, uvs and colours, the
// node tree with names and placement, and each material's base colour, texture and blending.
// glTF's front faces +Z with +X on the model's left; ours faces +Z with +X on its right, so
// every position, normal and placement is mirrored in x and each triangle turned around.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ModelData.h"

namespace engine {

class GltfReader {
public:
    struct Result {
        std::shared_ptr<ModelData> model;  // null when the file cannot be read at all
        std::string error;                 // why, when model is null
        // One line per part that could not be used (a missing texture, a primitive that is not
        // triangles); the model is still usable.
        std::vector<std::string> problems;
    };
    // `file` is the model on disk; files it names (buffers, images) must sit under
    // `allowedRoot`. Images decoded here are added to TextureImages under names starting with
    // `name` (the model's resources path), or, for an image file beside the model, under that
    // file's own resources path (`folder` + its name without extension).
    static Result Read(const std::filesystem::path& file, const std::filesystem::path& allowedRoot,
                       std::string_view name, std::string_view folder);
};

}  // namespace engine
