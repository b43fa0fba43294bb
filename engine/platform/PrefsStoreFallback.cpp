// The preferences store when its file fails: a damaged file moved aside, a file that cannot be
// written read into memory, or no file at all.

#include <sqlite3.h>

#include <fmt/format.h>

#include <cctype>
#include <ctime>
#include <string>
#include <system_error>

#include "engine/core/Console.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/PrefsStoreFiles.h"

namespace engine {

namespace {

using prefs::Exists;
using prefs::kCreateTable;
using prefs::kFindTable;
using prefs::WithSuffix;

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(text, length);
}

// A free name next to the damaged file: a second damage within the same second must not
// overwrite the first one's copy.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    const std::string base = ".corrupt-" + UtcStamp();
    std::filesystem::path candidate = WithSuffix(file, base);
    for (int n = 2; Exists(candidate) || Exists(WithSuffix(candidate, "-wal")) ||
                    Exists(WithSuffix(candidate, "-shm"));
         ++n) {
        candidate = WithSuffix(file, base + "-" + std::to_string(n));
    }
    return candidate;
}

// "file:" name that opens the file without its -wal and -shm, for a folder where they can be
// neither read nor made.
std::string ImmutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(file).string()) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += c;
        } else {
            uri += fmt::format("%{:02X}", static_cast<unsigned>(u));
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

// The same tables and statements as a file, so saving takes the same path; only the disk is
// missing. Should even this fail, Save reports that no database is open.
void PrefsStore::OpenInMemory() {
    CloseDatabase();
    _values.clear();
    _inMemory = true;
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr);
    _db.reset(raw);
    std::string ignored;
    if (code != SQLITE_OK ||
        sqlite3_exec(_db.get(), kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK ||
        Prepare(ignored) != SQLITE_OK) {
        CloseDatabase();
    }
}

bool PrefsStore::LoadReadOnly() {
    // Plainly first, so a -wal left by a crash is read too; then without it, where a read-only
    // folder cannot have the -shm made that reading a -wal needs.
    for (const bool immutable : {false, true}) {
        CloseDatabase();
        _values.clear();
        const std::string name = immutable ? ImmutableUri(_file) : _file.string();
        const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        sqlite3* raw = nullptr;
        int code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        _db.reset(raw);
        std::string found;
        std::string ignored;
        if (code == SQLITE_OK) {
            code = FirstText(kFindTable, found);
        }
        if (code == SQLITE_OK && !found.empty()) {
            code = Load(ignored);
        }
        if (code == SQLITE_OK) {
            auto loaded = std::move(_values);
            OpenInMemory();
            _values = std::move(loaded);
            return true;
        }
    }
    CloseDatabase();
    _values.clear();
    return false;
}

void PrefsStore::MoveDamagedFileAside(const std::string& reason) {
    CloseDatabase();
    const std::filesystem::path aside = AsideName(_file);
    std::error_code error;
    std::filesystem::rename(_file, aside, error);
    // A stale -wal left behind would be replayed into the new file, so it must move as well.
    for (const std::string_view suffix : {"-wal", "-shm"}) {
        const std::filesystem::path companion = WithSuffix(_file, suffix);
        if (!error && Exists(companion)) {
            std::filesystem::rename(companion, WithSuffix(aside, suffix), error);
        }
    }
    if (error) {
        Console::Error(fmt::format(
            "the preferences file '{}' is damaged ({}) and cannot be moved to '{}' ({}); "
            "preferences are kept in memory for this run",
            _file.string(), reason, aside.string(), error.message()));
        OpenInMemory();
        return;
    }
    std::string freshReason;
    if (OpenFile(freshReason) == OpenResult::Opened) {
        Console::Error(fmt::format(
            "the preferences file '{}' is damaged ({}); moved it to '{}' and started with "
            "empty preferences",
            _file.string(), reason, aside.string()));
        return;
    }
    Console::Error(fmt::format(
        "the preferences file '{}' is damaged ({}); moved it to '{}', but a new file cannot be "
        "made ({}); preferences are kept in memory for this run",
        _file.string(), reason, aside.string(), freshReason));
    OpenInMemory();
}

}  // namespace engine
