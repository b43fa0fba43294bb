/*
 * Keeps preferences in a map in memory and writes what changed to an SQLite table when Save is
 * called. The constructor loads the table into _values, and from then on reads are answered from
 * there. Setters and deletes change the map at once and leave a note in _changedKeys or
 * _clearOnSave, which Save turns into one transaction. The notes are dropped only after a commit,
 * so a failed save can be tried again. A file that cannot be used normally leads to one of three
 * fallbacks: moved aside, loaded read-only, or replaced by a store in memory.
 */
#include "engine/platform/PrefsStore.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <system_error>
#include <utility>

#include "engine/core/Console.h"
#include "engine/platform/PrefsStoreFiles.h"

namespace engine {

namespace {

using prefs::Exists;
using prefs::kCreateTable;
using prefs::kFindTable;
using prefs::WithSuffix;

// The kind column; the numbers are on disk, so they never change.
enum class StoredKind { Int = 0, Float = 1, String = 2 };

// The kind is updated along with the value, so a key that held an int can later hold text. The
// conflict clause needs the key column to be unique.
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";

bool IsDamage(int code) {
    // SQLite's extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A table of another shape under our name reads as damage too: the file is not ours to use.
bool IsDamageOrForeign(int code) {
    const int primary = code & 0xff;
    return IsDamage(code) || primary == SQLITE_ERROR || primary == SQLITE_MISMATCH;
}

bool IsFile(const std::filesystem::path& path) {
    // The overload with an error code returns false for a missing or unreadable path instead of
    // throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// A regular file of no bytes, with no log beside it that could still hold its pages.
bool IsEmptyFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error) ||
        std::filesystem::file_size(file, error) != 0 || error) {
        return false;
    }
    const std::filesystem::path wal = WithSuffix(file, "-wal");
    // If the log's size cannot be read, file_size returns its largest value, not 0, so the file is
    // not reported as empty.
    return !std::filesystem::is_regular_file(wal, error) ||
           std::filesystem::file_size(wal, error) == 0;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its length, since fetching may convert the value and change its
    // byte count. The view lasts only until the statement is stepped, reset or finalized, so
    // callers copy what they keep. A NULL column gives an empty view.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int bytes = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string_view(text, static_cast<std::size_t>(bytes))
                           : std::string_view();
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // The text outlives the step, and bindings are cleared right after it.
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

// Steps a statement that yields no rows, then readies it for the next use.
bool Run(sqlite3_stmt* statement) {
    // The result comes from the step alone. The reset happens after a failure too, because a
    // statement has to be reset before it can be bound again.
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE;
}

}  // namespace

void PrefsStore::DatabaseCloser::operator()(sqlite3* db) const {
    // Accepts null, and if a statement were still open the close would wait for it instead of
    // failing.
    sqlite3_close_v2(db);
}

void PrefsStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PrefsStore::PrefsStore(std::filesystem::path file) : _file(std::move(file)) {
    if (IsEmptyFile(_file)) {
        Console::Warning(
            fmt::format("the preferences file '{}' is empty (0 bytes); starting a new store in it",
                        _file.string()));
    }
    std::string reason;
    const OpenResult result = OpenFile(reason);
    // The order of these tests matters. LoadReadOnly is tried only when the open was refused and a
    // regular file is there, and if it fails too, control falls through to the store in memory.
    if (result == OpenResult::Damaged) {
        MoveDamagedFileAside(reason);
    } else if (result == OpenResult::Unavailable && IsFile(_file) && LoadReadOnly()) {
        Console::Error(
            fmt::format("cannot write the preferences file '{}' ({}); what it holds is loaded, "
                        "and nothing will be saved this run",
                        _file.string(), reason));
    } else if (result == OpenResult::Unavailable) {
        Console::Error(
            fmt::format("cannot open the preferences file '{}' ({}); preferences are "
                        "kept in memory for this run",
                        _file.string(), reason));
        OpenInMemory();
    }
}

PrefsStore::~PrefsStore() = default;

PrefsStore::OpenResult PrefsStore::OpenFile(std::string& reason) {
    const OpenResult result = TryOpenFile(reason);
    if (result == OpenResult::Damaged && _db) {
        // Closing would otherwise checkpoint a -wal into the damaged file and delete it; both
        // are to be moved aside untouched.
        sqlite3_db_config(_db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    return result;
}

PrefsStore::OpenResult PrefsStore::TryOpenFile(std::string& reason) {
    // Each attempt starts from nothing, so values or statements from an earlier one cannot mix
    // with this file's.
    CloseDatabase();
    _values.clear();
    _inMemory = false;
    std::error_code error;
    if (std::filesystem::is_directory(_file, error)) {
        reason = "a folder is in its place";
        return OpenResult::Unavailable;
    }
    if (_file.has_parent_path()) {
        // A failure is not checked here, because the open below then fails as well and supplies
        // the reason.
        std::filesystem::create_directories(_file.parent_path(), error);
    }
    sqlite3* raw = nullptr;
    const int openCode =
        sqlite3_open_v2(_file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually returns a handle even when the open fails. Taking it before the code is
    // tested gets it closed and keeps its error text within reach.
    _db.reset(raw);
    // Asked to open a write-protected file for writing, SQLite may open it read-only and still
    // return SQLITE_OK, hence the second question.
    if (openCode != SQLITE_OK || sqlite3_db_readonly(_db.get(), "main") == 1) {
        reason = openCode != SQLITE_OK
                     ? (raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(openCode))
                     : "the file is read-only";
        // Comes after the reason is copied, since the message belongs to the handle being closed.
        CloseDatabase();
        return OpenResult::Unavailable;
    }
    // If another connection holds the lock, SQLite retries for up to 2000 milliseconds before it
    // reports busy.
    sqlite3_busy_timeout(_db.get(), 2000);

    if (const OpenResult checked = CheckIntegrity(reason); checked != OpenResult::Opened) {
        return checked;
    }
    // An existing table is read before anything is written, so a file found wanting is moved
    // aside exactly as it was.
    std::string found;
    int code = FirstText(kFindTable, found);
    const bool hasTable = !found.empty();
    if (code == SQLITE_OK && hasTable) {
        // Preparing doubles as a check of the table's shape: the statements name the columns key,
        // kind and value, so a table without them fails to compile.
        code = Prepare(reason);
        if (code == SQLITE_OK) {
            code = Load(reason);
        }
        if (code != SQLITE_OK) {
            return IsDamageOrForeign(code) ? OpenResult::Damaged : OpenResult::Unavailable;
        }
    }
    // Each step runs only while the code is still OK. Under WAL, FULL syncs the log at every
    // commit, so a saved change survives a power cut.
    for (const char* sql : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL"}) {
        if (code == SQLITE_OK) {
            code = sqlite3_exec(_db.get(), sql, nullptr, nullptr, nullptr);
        }
    }
    if (code == SQLITE_OK && !hasTable) {
        code = sqlite3_exec(_db.get(), kCreateTable, nullptr, nullptr, nullptr);
        if (code == SQLITE_OK) {
            // Statements compile against the table, so on a new file they can only be prepared
            // once it exists.
            code = Prepare(reason);
        }
    }
    if (code != SQLITE_OK) {
        reason = sqlite3_errmsg(_db.get());
        // Narrower than the test above: no foreign table is involved by now, so a plain SQL error
        // does not count as damage.
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    return OpenResult::Opened;
}

// The first read of the file: one that is not a database at all fails here too.
PrefsStore::OpenResult PrefsStore::CheckIntegrity(std::string& reason) {
    std::string verdict;
    const int code = FirstText("PRAGMA quick_check", verdict);
    if (code != SQLITE_OK) {
        reason = sqlite3_errmsg(_db.get());
        // A locked file or a failed read ends as Unavailable, so the file is left where it is;
        // only real damage gets it moved aside.
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;
    }
    // The check yields the single row "ok" or a list of problems, of which the first goes into the
    // reason.
    if (verdict != "ok") {
        reason = "integrity check: " + verdict;
        return OpenResult::Damaged;
    }
    return OpenResult::Opened;
}

int PrefsStore::FirstText(const char* sql, std::string& first) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(_db.get(), sql, -1, &raw, nullptr);
    const Statement statement(raw);
    first.clear();
    // Steps through all rows although only the first is kept, so an error further on is still
    // noticed. If preparing failed the loop never starts and that code is returned.
    for (bool firstRow = true; code == SQLITE_OK || code == SQLITE_ROW; firstRow = false) {
        code = sqlite3_step(raw);
        if (code == SQLITE_ROW && firstRow) {
            first = ColumnText(raw, 0);
        }
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

int PrefsStore::Prepare(std::string& reason) {
    const std::pair<const char*, Statement*> statements[] = {
        {kUpsert, &_upsert}, {kDelete, &_delete}, {kDeleteAll, &_deleteAll}};
    for (const auto& [sql, into] : statements) {
        // Compiled once and kept for every save; the persistent flag tells SQLite to expect a long
        // life.
        sqlite3_stmt* statement = nullptr;
        const int code =
            sqlite3_prepare_v3(_db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        into->reset(statement);
        if (code != SQLITE_OK) {
            reason = sqlite3_errmsg(_db.get());
            return code;
        }
    }
    return SQLITE_OK;
}

int PrefsStore::Load(std::string& reason) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(_db.get(), kSelectAll, -1, &raw, nullptr);
    const Statement select(raw);
    if (code == SQLITE_OK) {
        while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
            std::string key(ColumnText(raw, 0));
            // The kind column decides how the value is read back, so it has to agree with what
            // WriteChanges stores.
            switch (static_cast<StoredKind>(sqlite3_column_int(raw, 1))) {
                case StoredKind::Int:
                    _values.insert_or_assign(std::move(key), sqlite3_column_int(raw, 2));
                    break;
                case StoredKind::Float:
                    _values.insert_or_assign(std::move(key),
                                             static_cast<float>(sqlite3_column_double(raw, 2)));
                    break;
                case StoredKind::String:
                    _values.insert_or_assign(std::move(key), std::string(ColumnText(raw, 2)));
                    break;
                default:
                    // A kind from a newer build: leave the row alone rather than misread it.
                    break;
            }
        }
    }
    // The loop ends on anything but a row, and only SQLITE_DONE means the whole table was read.
    if (code != SQLITE_DONE) {
        reason = sqlite3_errmsg(_db.get());
        return code;
    }
    return SQLITE_OK;
}

void PrefsStore::CloseDatabase() {
    // Statements belong to the connection, so they are finalized before it closes.
    _upsert.reset();
    _delete.reset();
    _deleteAll.reset();
    _db.reset();
}

bool PrefsStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void PrefsStore::Set(std::string_view key, Value value) {
    // Found first: a key already stored is not copied again.
    if (const auto found = _values.find(key); found != _values.end()) {
        found->second = std::move(value);
    } else {
        _values.emplace(std::string(key), std::move(value));
    }
    MarkChanged(key);
}

// Lists each key once, however often it changes. _changedCount, not the vector's size, says how
// many slots are live: after a save of 3 keys the count is 0 with 3 slots left, and the next
// change overwrites slot 0.
void PrefsStore::MarkChanged(std::string_view key) {
    for (std::size_t i = 0; i < _changedCount; ++i) {
        if (_changedKeys[i] == key) {
            return;
        }
    }
    // The slots outlive each save, so a key written again reuses its slot's text.
    if (_changedCount < _changedKeys.size()) {
        _changedKeys[_changedCount].assign(key);
    } else {
        _changedKeys.emplace_back(key);
    }
    ++_changedCount;
}

void PrefsStore::SetInt(std::string_view key, int value) {
    Set(key, Value(std::in_place_type<int>, value));
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    Set(key, Value(std::in_place_type<float>, value));
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    // Text over text in place, in the capacity the stored value has already.
    if (const auto found = _values.find(key); found != _values.end()) {
        // A key that holds a number falls through to Set, which replaces the value along with its
        // type.
        if (auto* text = std::get_if<std::string>(&found->second)) {
            text->assign(value);
            MarkChanged(key);
            return;
        }
    }
    Set(key, Value(std::in_place_type<std::string>, value));
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value != nullptr ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto found = _values.find(key);
    if (found != _values.end()) {
        _values.erase(found);
    }
    // Marked even when the map lacks the key: Load skips rows of an unknown kind, and such a row
    // can still be in the file for the save to delete.
    MarkChanged(key);
}

void PrefsStore::DeleteAll() {
    _values.clear();
    // Clearing the table covers every change noted so far. Keys set after this are noted afresh
    // and written after the wipe.
    _changedCount = 0;
    _clearOnSave = true;
}

// Must run inside Save's transaction, since it stops at the first failure with some rows already
// written. The wipe comes first: DeleteAll followed by SetInt("a", 1) leaves exactly the row "a".
bool PrefsStore::WriteChanges() {
    if (_clearOnSave && !Run(_deleteAll.get())) {
        return false;
    }
    for (std::size_t i = 0; i < _changedCount; ++i) {
        const std::string& key = _changedKeys[i];
        // The map as it is now decides the action, not the history: a key set and then deleted
        // before the save is simply deleted.
        const auto found = _values.find(key);
        if (found == _values.end()) {
            BindText(_delete.get(), 1, key);
            if (!Run(_delete.get())) {
                return false;
            }
            continue;
        }
        sqlite3_stmt* upsert = _upsert.get();
        BindText(upsert, 1, key);
        if (const int* i = std::get_if<int>(&found->second)) {
            sqlite3_bind_int(upsert, 2, static_cast<int>(StoredKind::Int));
            sqlite3_bind_int(upsert, 3, *i);
        } else if (const float* f = std::get_if<float>(&found->second)) {
            sqlite3_bind_int(upsert, 2, static_cast<int>(StoredKind::Float));
            // Every float fits a double exactly, so Load's cast back returns the same value.
            sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
        } else {
            sqlite3_bind_int(upsert, 2, static_cast<int>(StoredKind::String));
            BindText(upsert, 3, std::get<std::string>(found->second));
        }
        if (!Run(upsert)) {
            return false;
        }
    }
    return true;
}

bool PrefsStore::Save() {
    if (_changedCount == 0 && !_clearOnSave) {
        return true;
    }
    if (!_db) {
        Console::Error(fmt::format("cannot save the preferences to '{}': no database is open",
                                   _file.string()));
        return false;
    }
    const auto exec = [this](const char* sql) {
        return sqlite3_exec(_db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    // IMMEDIATE takes the write lock at the start, so a busy database is found out before any row
    // is touched. The chain stops at the first failure, and COMMIT is reached only if every write
    // succeeded.
    if (exec("BEGIN IMMEDIATE") && WriteChanges() && exec("COMMIT")) {
        ++_commits;
        _changedCount = 0;
        _clearOnSave = false;
        return true;
    }
    // Copied before the rollback, which would replace the connection's message with its own. The
    // rollback's result is ignored, because after a failed BEGIN there is nothing to undo.
    const std::string reason = sqlite3_errmsg(_db.get());
    exec("ROLLBACK");
    Console::Error(fmt::format("cannot save the preferences to '{}': {}", _file.string(), reason));
    return false;
}

}  // namespace engine
