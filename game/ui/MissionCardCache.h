#pragma once
// Pictures of the battlefields for the mission cards, kept as PNG files in the data folder
// ("cards/<Scene>-<key>.png"). The key is taken from the scene file's content, so a changed
// battlefield asks for a new picture and its old one is removed; a scene the build does not
// have gets no picture, and its card keeps the one it was drawn with.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class MissionCardCache {
public:
    // Bumped when the way pictures are taken changes, so every card is taken again.
    static constexpr std::uint32_t kPictureVersion = 1;

    MissionCardCache(std::filesystem::path folder, std::filesystem::path scenesFolder);
    // The data folder and scenes of the running engine.
    static MissionCardCache ForThisRun();

    // The scene file's key (16 hex digits), none when the build has no such scene.
    std::optional<std::string> SceneKey(std::string_view scene) const;
    // Whether the scene exists and has no picture for its present content.
    bool NeedsPicture(std::string_view scene) const;
    // Writes the picture (RGBA, top row first) for the scene's present content and removes the
    // ones of its earlier content. False when the scene is gone or the file cannot be written.
    bool Store(std::string_view scene, int width, int height,
               const std::vector<std::uint8_t>& rgba) const;
    // The image name of the scene's picture, decoded once into the in-memory texture images,
    // so a card can show it as its sprite; empty when there is none (keep the card's own).
    std::string Picture(std::string_view scene) const;

    const std::filesystem::path& Folder() const { return _folder; }
    std::filesystem::path File(std::string_view scene, std::string_view key) const;

private:
    std::filesystem::path _folder;
    std::filesystem::path _scenes;
};

}  // namespace game
