#pragma once
// What the preferences store's two sources share: the file with its table, and the places its
// companions (-wal, -shm) and copies moved aside take next to it.

#include <filesystem>
#include <string_view>
#include <system_error>

namespace engine::prefs {

inline constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "value)";
inline constexpr const char* kFindTable =
    "SELECT 'found' FROM sqlite_master WHERE type = 'table' AND name = 'prefs'";

inline std::filesystem::path WithSuffix(const std::filesystem::path& file,
                                        std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

inline bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace engine::prefs
