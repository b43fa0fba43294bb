/*
 * Numbers and prunes the recordings in one folder. The file names are the only state: Recordings
 * lists the folder afresh for both operations, sorted by the number NumberOf reads from a name.
 */
#include "game/replay/ReplayStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace game {

namespace {

constexpr std::string_view kExtension = ".replay";

// The running number of a recording's file name, or none for any other file.
std::optional<std::int64_t> NumberOf(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    if (!name.ends_with(kExtension)) {
        return std::nullopt;
    }
    const std::string_view stem(name.data(), name.size() - kExtension.size());
    // The last dash is the one that counts, as the date has dashes too:
    // "Recon-YYYY-MM-DD-12.replay" gives 12. No dash can follow it, so the number is not negative.
    const std::size_t dash = stem.rfind('-');
    if (dash == std::string_view::npos || dash + 1 == stem.size()) {
        return std::nullopt;
    }
    std::int64_t n = 0;
    const char* end = stem.data() + stem.size();
    const auto [ptr, ec] = std::from_chars(stem.data() + dash + 1, end, n);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return n;
}

std::vector<std::pair<std::int64_t, std::filesystem::path>> Recordings(
    const std::filesystem::path& folder) {
    std::vector<std::pair<std::int64_t, std::filesystem::path>> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error)) {
            if (const auto n = NumberOf(entry.path())) {
                found.emplace_back(*n, entry.path());
            }
        }
    }
    // Sorts by number, so 10 follows 9, which sorting by name would not ensure.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

std::filesystem::path ReplayStore::NextPath(std::string_view mission, std::string_view date) const {
    const auto found = Recordings(_folder);
    // Continues from the highest number across all missions; gaps stay unfilled, and a missing or
    // empty folder starts at 1.
    const std::int64_t next = found.empty() ? 1 : found.back().first + 1;
    return _folder / fmt::format("{}-{}-{}{}", mission, date, next, kExtension);
}

void ReplayStore::KeepNewest(std::size_t kept) const {
    const auto found = Recordings(_folder);
    if (found.size() <= kept) {
        return;
    }
    std::error_code error;
    // With 52 recordings and 50 kept, indices 0 and 1 go. A failed removal doesn't stop the rest.
    for (std::size_t i = 0; i + kept < found.size(); ++i) {
        std::filesystem::remove(found[i].second, error);
    }
}

}  // namespace game
