/*
 * Picks the folder for the game's files and makes sure it exists. ChooseDataFolder decides from
 * its arguments alone, while ResolveDataFolder feeds it the process environment and then creates
 * the result. Failure to create the main folder throws, but failure to create logs does not.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace engine {

namespace {

constexpr std::string_view kAppFolder = "sortie";

// Unset and empty variables look the same to the caller. The view points into the environment, so
// it must be used before that variable changes.
std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

void CreateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error("cannot create the data folder '" + folder.string() +
                                 "': " + error.message());
    }
    // create_directories reports success when a plain file already sits there.
    if (!std::filesystem::is_directory(folder, error)) {
        throw std::runtime_error("cannot create the data folder '" + folder.string() +
                                 "': a file of that name is in the way");
    }
}

}  // namespace

std::filesystem::path ChooseDataFolder(const std::optional<std::filesystem::path>& fromCommandLine,
                                       std::string_view xdgDataHome, std::string_view home) {
    if (fromCommandLine) {
        // An option given without a value is an error and does not fall through to the
        // environment.
        if (fromCommandLine->empty()) {
            throw std::runtime_error("--data-dir needs a folder");
        }
        // Taken as it stands, with no app folder appended, unlike the two cases below.
        return *fromCommandLine;
    }
    const std::filesystem::path xdg(xdgDataHome);
    // A value of /data gives /data/sortie, while a relative one such as data falls through to
    // HOME.
    if (!xdg.empty() && xdg.is_absolute()) {
        return xdg / kAppFolder;
    }
    if (!home.empty()) {
        return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
    }
    throw std::runtime_error("no data folder: neither --data-dir, XDG_DATA_HOME nor HOME is set");
}

std::filesystem::path ResolveDataFolder(
    const std::optional<std::filesystem::path>& fromCommandLine) {
    const std::filesystem::path folder =
        ChooseDataFolder(fromCommandLine, Environment("XDG_DATA_HOME"), Environment("HOME"));
    CreateFolder(folder);
    // The log is not worth refusing to play for: without its folder it goes to stderr.
    std::error_code ignored;
    std::filesystem::create_directories(folder / "logs", ignored);
    return folder;
}

}  // namespace engine
