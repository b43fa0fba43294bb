#pragma once
// Thrown by the engine when another running game holds the data folder it was given.

#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {

class DataFolderInUse : public std::runtime_error {
public:
    explicit DataFolderInUse(const std::filesystem::path& folder)
        : std::runtime_error(fmt::format(
              "another sortie is running on the data folder '{}'; close it, or start this one "
              "with another --data-dir",
              folder.string())),
          _folder(folder) {}

    const std::filesystem::path& Folder() const { return _folder; }

private:
    std::filesystem::path _folder;
};

}  // namespace engine
