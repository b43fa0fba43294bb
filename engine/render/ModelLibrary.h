#pragma once
// Models by resources path ("Models/Enemies/Truck_LOD0" is Assets/Resources/Models/Enemies/
// Truck_LOD0.glb, or .gltf): each file is read once and kept for the run, so fifty trucks share
// one set of meshes and textures. A missing or broken file answers null after one error line
// naming it, said once however often it is asked for. The render module clears it at the
// end of the run.

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/render/ModelData.h"

namespace engine {

class ModelLibrary {
public:
    static std::shared_ptr<const ModelData> Load(const std::filesystem::path& resourcesRoot,
                                                 std::string_view path);
    // Forgets every model and the texture images they brought (the end of a run).
    static void Clear();
};

}  // namespace engine
