// Models and height maps, read from a file as the game reads them.

#include <stb_image.h>

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/GltfReader.h"
#include "engine/scene/TerrainData.h"
#include "fuzz/readers/FuzzReaders.h"
#include "fuzz/readers/ScratchFile.h"

namespace sortie::fuzz {

void ReadGltfModel(const std::uint8_t* data, std::size_t size) {
    const bool binary = size >= 4 && std::string_view(reinterpret_cast<const char*>(data), 4) ==
                                         std::string_view("glTF", 4);
    const std::filesystem::path file =
        WriteScratch(binary ? "Model.glb" : "Model.gltf", data, size);
    (void)engine::GltfReader::Read(file, ScratchFolder(), "Fuzz/Model", "Fuzz");
}

void ReadHeightMap(const std::uint8_t* data, std::size_t size) {
    // The description names the map's own size, so a decodable map is read to the end.
    int width = 17;
    int height = 17;
    int channels = 0;
    // The size an authored description could name; a map claiming more is refused unread.
    constexpr int kMostSide = 1025;
    if (size <= static_cast<std::size_t>(INT32_MAX) &&
        !stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &channels)) {
        width = 17;
    }
    width = width >= 2 && width <= kMostSide ? width : 17;
    WriteScratch("Height.png", data, size);
    const nlohmann::json description = {{"near",
                                         {{"file", "Height.png"},
                                          {"samples", width},
                                          {"cellSize", 1.0},
                                          {"west", -8.0},
                                          {"north", 8.0},
                                          {"heightMin", -10.0},
                                          {"heightStep", 0.01}}}};
    std::string error;
    (void)engine::TerrainData::Load(ScratchFolder(), "Fuzz", description, error);
}

}  // namespace sortie::fuzz
