#pragma once
// Where the game keeps what it writes: preferences, saved progress, logs. `--data-dir` wins, then
// $XDG_DATA_HOME/sortie, then $HOME/.local/share/sortie.

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The folder for the given command-line value and environment values (empty means unset), without
// touching the disk. A relative XDG_DATA_HOME is ignored, as the desktop's convention asks.
// Throws std::runtime_error when nothing names a folder.
std::filesystem::path ChooseDataFolder(const std::optional<std::filesystem::path>& fromCommandLine,
                                       std::string_view xdgDataHome, std::string_view home);

// ChooseDataFolder on this process's environment; creates the folder and tries its logs/ folder.
// Throws std::runtime_error with the path and the reason when the folder cannot be made.
std::filesystem::path ResolveDataFolder(
    const std::optional<std::filesystem::path>& fromCommandLine);

}  // namespace engine
