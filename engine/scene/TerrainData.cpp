/*
 * Builds a TerrainData from an already parsed description: a near height grid, which must be
 * there, then an optional far grid and an optional splat path. Each helper throws on the first
 * thing it cannot accept, and Load turns that into null plus a message, so a caller never gets
 * half a terrain. ReadLevel does most of the work: it reads the numbers first, then compares the
 * image with them, and only then converts pixels to heights.
 */
#include "engine/scene/TerrainData.h"

#include <fmt/format.h>
#include <stb_image.h>

#include "engine/scene/PngCheck.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// A map's file name stays a plain name in the description's own folder.
bool PlainName(const std::string& name) {
    // Only a whole name of "." or ".." is refused, so "a..b.png" passes while "maps/a.png" does
    // not.
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name != "." && name != "..";
}

// A finite number a float holds.
float Number(const nlohmann::json& level, const char* key) {
    const auto it = level.find(key);
    if (it == level.end() || !it->is_number()) {
        throw std::runtime_error(fmt::format("'{}' is not a number", key));
    }
    // The range is tested as a double because narrowing a value no float can hold is undefined;
    // 1e39 is refused here.
    const double v = it->get<double>();
    if (!std::isfinite(v) || std::abs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
        throw std::runtime_error(fmt::format("'{}' is out of range", key));
    }
    return static_cast<float>(v);
}

// A missing key and a value that is not a string both come back empty, which PlainName then
// refuses.
std::string Text(const nlohmann::json& level, const char* key) {
    const auto it = level.find(key);
    return it != level.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Rows of the PNG run north to south; the grid's run south to north.
HeightGrid ReadLevel(const std::filesystem::path& folder, const nlohmann::json& level) {
    if (!level.is_object()) {
        throw std::runtime_error("a height level is not an object");
    }
    const std::string file = Text(level, "file");
    if (!PlainName(file)) {
        throw std::runtime_error(
            fmt::format("height map name '{}' is not a plain file name", file));
    }
    // The map must match it anyway; the bound keeps the cast defined.
    constexpr float kMostSamples = 1 << 15;
    // A fraction is cut off, so 1025.7 counts as 1025. A count outside 2 to 32768 becomes 0 and is
    // refused below, once the other numbers have been read.
    const float sampleCount = Number(level, "samples");
    const int samples =
        sampleCount >= 2.0f && sampleCount <= kMostSamples ? static_cast<int>(sampleCount) : 0;
    const float cell = Number(level, "cellSize");
    const float west = Number(level, "west");
    const float north = Number(level, "north");
    const float heightMin = Number(level, "heightMin");
    const float heightStep = Number(level, "heightStep");
    if (samples < 2 || cell <= 0.0f) {
        throw std::runtime_error(fmt::format("{} needs 2 or more samples and a cell size", file));
    }
    const std::filesystem::path path = folder / file;
    int width = 0;
    int height = 0;
    int channels = 0;
    // The size from the header first: a map that claims another size is refused before a
    // hostile one makes the decoder ask for gigabytes.
    if (stbi_info(path.c_str(), &width, &height, &channels) &&
        (width != samples || height != samples)) {
        throw std::runtime_error(fmt::format("{} is {} x {}, the description says {} x {}",
                                             path.string(), width, height, samples, samples));
    }
    // A header stbi_info cannot read skips the size test above, so such a file is reported from
    // here or by the decoder.
    if (const std::string problem = PngCheck::Problem(path); !problem.empty()) {
        throw std::runtime_error(fmt::format("{} cannot be read: {}", path.string(), problem));
    }
    // The last argument asks for one channel whatever the file has, so a pixel's index is simply
    // row * n + i.
    stbi_us* pixels = stbi_load_16(path.c_str(), &width, &height, &channels, 1);
    if (pixels == nullptr) {
        throw std::runtime_error(
            fmt::format("{} cannot be read: {}", path.string(), stbi_failure_reason()));
    }
    // Repeated for files whose header gave no size earlier. The pixels are a raw allocation and
    // must be freed before the throw.
    if (width != samples || height != samples) {
        stbi_image_free(pixels);
        throw std::runtime_error(fmt::format("{} is {} x {}, the description says {} x {}",
                                             path.string(), width, height, samples, samples));
    }
    const auto n = static_cast<std::size_t>(samples);
    std::vector<float> heights(n * n);
    for (std::size_t row = 0; row < n; ++row) {
        // With n = 3, row 0 (the north edge) fills heights[6] to heights[8], and row 2 fills
        // heights[0] to heights[2].
        const std::size_t j = n - 1 - row;
        for (std::size_t i = 0; i < n; ++i) {
            heights[j * n + i] = heightMin + static_cast<float>(pixels[row * n + i]) * heightStep;
        }
    }
    stbi_image_free(pixels);
    // There is one cell fewer than samples: 1025 samples of cell size 1 with north at 512 put
    // south at -512.
    const float south = north - static_cast<float>(samples - 1) * cell;
    return HeightGrid(samples, samples, cell, {west, south}, std::move(heights));
}

}  // namespace

std::unique_ptr<TerrainData> TerrainData::Load(const std::filesystem::path& folder,
                                               const std::string& resourcesFolder,
                                               const nlohmann::json& description,
                                               std::string& error) {
    try {
        if (!description.is_object() || !description.contains("near")) {
            throw std::runtime_error("the description has no 'near' height map");
        }
        auto data = std::make_unique<TerrainData>();
        data->_near = ReadLevel(folder, description["near"]);
        // Leaving "far" out is fine, but a key that is present must hold a valid level; even null
        // fails the whole load.
        if (const auto far = description.find("far"); far != description.end()) {
            data->_far = ReadLevel(folder, *far);
            // With 0, TerrainMesher::BuildRing finds no sample inside the square and leaves out no
            // cell.
            data->_farInner = far->contains("innerSquare") ? Number(*far, "innerSquare") : 0.0f;
        }
        if (const auto splat = description.find("splat"); splat != description.end()) {
            const std::string file = splat->is_object() ? Text(*splat, "file") : std::string();
            // The length test comes before substr so that size() - 4 cannot wrap, and it demands
            // at least one character before ".png". The ending is case-sensitive.
            if (!PlainName(file) || file.size() < 5 || file.substr(file.size() - 4) != ".png") {
                throw std::runtime_error(
                    fmt::format("splat map '{}' is not a plain .png name", file));
            }
            const std::string stem = file.substr(0, file.size() - 4);
            // "Terrain" and "ground.png" give "Terrain/ground". Only the name is checked; the
            // image itself is not opened here.
            data->_splat = resourcesFolder.empty() ? stem : resourcesFolder + "/" + stem;
        }
        return data;
    } catch (const std::exception& e) {
        // Errors thrown by the JSON library land here too. On success the caller's string is left
        // as it was.
        error = e.what();
        return nullptr;
    }
}

}  // namespace engine
