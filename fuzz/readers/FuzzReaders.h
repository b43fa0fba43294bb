#pragma once
// Each reader of outside data, fed raw bytes as a file would bring them. A fuzz target calls one;
// the regression test replays every kept crash input through the same one. None may throw,
// crash or trip a sanitizer, whatever the bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sortie::fuzz {

using Reader = void (*)(const std::uint8_t* data, std::size_t size);

// Scene and prefab descriptions through the object tree reader.
void ReadSceneJson(const std::uint8_t* data, std::size_t size);
// Settings assets and catalogue entries through the reflected field reader.
void ReadSettingsAsset(const std::uint8_t* data, std::size_t size);
void ReadTranslations(const std::uint8_t* data, std::size_t size);
void ReadProgressRecord(const std::uint8_t* data, std::size_t size);
void ReadRemoteConfig(const std::uint8_t* data, std::size_t size);
void ReadReplay(const std::uint8_t* data, std::size_t size);
// Binary (.glb) or text (.gltf) model, by its first bytes.
void ReadGltfModel(const std::uint8_t* data, std::size_t size);
// A 16-bit PNG height map under a terrain description that fits it.
void ReadHeightMap(const std::uint8_t* data, std::size_t size);

struct NamedReader {
    std::string_view name;  // the target's name: fuzz_<name>, tests/data/fuzz-regressions/<name>
    Reader read;
};

inline constexpr NamedReader kReaders[] = {
    {"scene", &ReadSceneJson},
    {"settings", &ReadSettingsAsset},
    {"translations", &ReadTranslations},
    {"progress", &ReadProgressRecord},
    {"remote_config", &ReadRemoteConfig},
    {"replay", &ReadReplay},
    {"gltf", &ReadGltfModel},
    {"heightmap", &ReadHeightMap},
};

}  // namespace sortie::fuzz
