#pragma once
// A fresh folder under the system's temporary folder for one test, removed with everything in it
// when the TempDir goes. Tests that write files (data folder, logs, preferences) use one each.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace engine::testing {

class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "sortie-test-XXXXXX").string();
        // mkdtemp picks the name and creates the folder in one step, so parallel runs never
        // share a folder.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder from '" + pattern + "'");
        }
        _path = pattern;
    }
    ~TempDir() {
        if (!_path.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(_path, ignored);
        }
    }
    TempDir(TempDir&& other) noexcept : _path(std::exchange(other._path, {})) {}
    TempDir& operator=(TempDir&& other) noexcept {
        if (this != &other) {
            TempDir gone(std::move(*this));
            _path = std::exchange(other._path, {});
        }
        return *this;
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const {
        return _path / relative;
    }

private:
    std::filesystem::path _path;
};

}  // namespace engine::testing
