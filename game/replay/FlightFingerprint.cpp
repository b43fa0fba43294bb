/*
 * Condenses the files that shape a drone's flight into one 64-bit FNV-1a hash. It gathers the
 * listed files and folder trees under Resources, sorts them, and folds their relative paths and
 * bytes into a running hash that Mix updates in place.
 */
#include "game/replay/FlightFingerprint.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace game {

namespace {

// Folders and files whose contents steer a strike drone's flight, its end and its hits.
constexpr std::array<std::string_view, 7> kFlightData = {
    "Services/MovementStaticData",
    "Services/DroneStaticData",
    "Services/AmmunitionStaticData",
    "Services/DroneSetupSettings.json",
    "Prefabs/Drones",
    "Prefabs/Ammunition",
    "Physics",
};

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// The cast keeps a byte above 127 from sign-extending, which would flip the upper bits of the hash
// where char is signed.
void Mix(std::uint64_t& hash, std::string_view bytes) {
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * kFnvPrime;
    }
}

}  // namespace

std::string FlightFingerprint::Of(const std::filesystem::path& assetsDir) {
    const std::filesystem::path resources = assetsDir / "Resources";
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const std::string_view entry : kFlightData) {
        const std::filesystem::path path = resources / entry;
        if (std::filesystem::is_regular_file(path, error)) {
            files.push_back(path);
            continue;
        }
        // An entry that doesn't exist yields an end iterator and an error, so it adds no files.
        for (auto it = std::filesystem::recursive_directory_iterator(path, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file(error)) {
                files.push_back(it->path());
            }
        }
        error.clear();
    }
    // Directory order is unspecified; without the sort, equal assets could give different digits.
    std::sort(files.begin(), files.end());
    std::uint64_t hash = kFnvOffset;
    for (const std::filesystem::path& file : files) {
        // The relative path with forward slashes keeps the install folder and the platform's
        // separator out of the hash.
        Mix(hash, file.lexically_relative(resources).generic_string());
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        // A zero byte parts path from contents, so "a" holding "bc" mixes differently from "ab"
        // holding "c".
        Mix(hash, std::string_view("\0", 1));
        Mix(hash, bytes);
    }
    return fmt::format("{:016x}", hash);
}

}  // namespace game
