/*
 * Keeps one PNG per scene and content state on disk, with a hash of the scene file in the file
 * name, so whether that file exists is the whole test of freshness. SceneKey comes first in
 * NeedsPicture, Store and Picture: each reads and hashes the scene file again and gives up when
 * there is no key. Store puts a picture on disk, and Picture later brings it into the engine's
 * shared texture images. The object itself remembers only its two folders.
 */
#include "game/ui/MissionCardCache.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Console.h"
#include "engine/core/IEngine.h"
#include "engine/render/TextureImages.h"
#include "engine/scene/SceneManager.h"

namespace game {

namespace {

// FNV-1a, 64 bits: stable across runs and builds, which std::hash is not.
std::uint64_t ContentHash(std::string_view text, std::uint64_t hash) {
    // `hash` is the running state, so one call can carry on from another's result. The cast
    // matters where char is signed: a byte above 127 would otherwise be sign-extended, flip the
    // upper bits as well and give another key on another platform.
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Scene names come from the game's own list; anything else never reaches a path.
bool PlainName(std::string_view scene) {
    // Besides separators and dots this refuses '-', which File puts between scene and key. So the
    // prefix "Town-" that Store cleans up by cannot also match the pictures of another scene.
    if (scene.empty()) {
        return false;
    }
    for (const char c : scene) {
        const bool letter =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!letter) {
            return false;
        }
    }
    return true;
}

}  // namespace

MissionCardCache::MissionCardCache(std::filesystem::path folder, std::filesystem::path scenesFolder)
    : _folder(std::move(folder)), _scenes(std::move(scenesFolder)) {}

MissionCardCache MissionCardCache::ForThisRun() {
    engine::IEngine& engine = engine::IEngine::Current();
    return MissionCardCache(engine.DataFolder() / "cards", engine.Scenes().Folder());
}

std::optional<std::string> MissionCardCache::SceneKey(std::string_view scene) const {
    if (!PlainName(scene)) {
        return std::nullopt;
    }
    // Binary, so that no newline translation changes the bytes that are hashed.
    std::ifstream file(_scenes / fmt::format("{}.json", scene), std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    // The inner call hashes "v1:" from the FNV starting value and its result seeds the outer one,
    // which equals hashing "v1:" followed by the file. A new version number therefore changes the
    // keys of unchanged scenes too.
    const std::uint64_t hash = ContentHash(
        text, ContentHash(fmt::format("v{}:", kPictureVersion), 14695981039346656037ull));
    // Padded with zeros to 16 digits; the clean-up in Store recognises pictures by that length.
    return fmt::format("{:016x}", hash);
}

std::filesystem::path MissionCardCache::File(std::string_view scene, std::string_view key) const {
    return _folder / fmt::format("{}-{}.png", scene, key);
}

bool MissionCardCache::NeedsPicture(std::string_view scene) const {
    const auto key = SceneKey(scene);
    std::error_code error;
    // With an error code `exists` does not throw but answers false, so a folder that cannot be
    // examined counts as having no picture.
    return key.has_value() && !std::filesystem::exists(File(scene, *key), error);
}

bool MissionCardCache::Store(std::string_view scene, int width, int height,
                             const std::vector<std::uint8_t>& rgba) const {
    const auto key = SceneKey(scene);
    // The PNG writer gets only a pointer and the dimensions, so the buffer must match them
    // exactly: 640 x 360 needs 921600 bytes. Widening before the multiplication keeps large sizes
    // from overflowing int.
    if (!key.has_value() || width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return false;
    }
    std::error_code error;
    // The result is not looked at here; without the folder the write below fails and is reported.
    std::filesystem::create_directories(_folder, error);
    const std::filesystem::path file = File(scene, *key);
    // Written beside and renamed, so a run cut short never leaves half a picture under the key.
    const std::filesystem::path partial = _folder / fmt::format("{}.partial", scene);
    if (stbi_write_png(partial.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        engine::Console::Error(
            fmt::format("The card picture of {} cannot be written to {}", scene, file.string()));
        return false;
    }
    std::filesystem::rename(partial, file, error);
    if (error) {
        engine::Console::Error(fmt::format("The card picture of {} cannot be kept at {}: {}", scene,
                                           file.string(), error.message()));
        return false;
    }
    // Pictures of the scene's earlier content.
    const std::string prefix = fmt::format("{}-", scene);
    for (const auto& entry : std::filesystem::directory_iterator(_folder, error)) {
        const std::string name = entry.path().filename().string();
        // The 16 is the key's hex digits and the 4 is ".png": for "Town" the prefix has 5
        // characters and a picture's name 25. A picture that cannot be removed does not turn the
        // result into a failure, since the new one is already in place.
        if (name.starts_with(prefix) && name.size() == prefix.size() + 16 + 4 &&
            entry.path() != file) {
            std::filesystem::remove(entry.path(), error);
        }
    }
    return true;
}

std::string MissionCardCache::Picture(std::string_view scene) const {
    const auto key = SceneKey(scene);
    if (!key.has_value()) {
        return {};
    }
    // The key is part of the image name, so a scene changed during the run does not find the image
    // of its earlier content in memory.
    std::string name = fmt::format("MissionCards/{}-{}", scene, *key);
    if (engine::TextureImages::Find(name) != nullptr) {
        return name;
    }
    const std::filesystem::path file = File(scene, *key);
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return {};
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which is why the copy below counts four
    // bytes per pixel and `channels`, the file's own count, goes unused.
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        engine::Console::Warning(fmt::format("The card picture {} cannot be read: {}",
                                             file.string(), stbi_failure_reason()));
        return {};
    }
    auto image = std::make_shared<engine::TextureImage>();
    image->width = width;
    image->height = height;
    // The pixels belong to stb_image, so they are copied before being freed.
    image->rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    engine::TextureImages::Add(name, std::move(image));
    return name;
}

}  // namespace game
