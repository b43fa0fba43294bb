#pragma once
// The folder of recorded sorties, "<data>/replays": names each new recording
// "<mission>-<date>-<n>.replay", n counting on across the folder, and keeps only the newest.

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace game {

class ReplayStore {
public:
    static constexpr std::size_t kKept = 50;

    explicit ReplayStore(std::filesystem::path folder) : _folder(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return _folder; }
    // The path for the next recording; `date` as "YYYY-MM-DD".
    std::filesystem::path NextPath(std::string_view mission, std::string_view date) const;
    // Removes all but the `kept` highest-numbered recordings; other files are left alone.
    void KeepNewest(std::size_t kept = kKept) const;

private:
    std::filesystem::path _folder;
};

}  // namespace game
