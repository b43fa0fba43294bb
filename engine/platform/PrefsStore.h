#pragma once
// The device's key-value preferences: ints, floats and texts in a SQLite file in the data folder.
// Gets and sets work on memory; Save writes every change since the last Save in one transaction.

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Main thread only. Unsaved changes are lost when the store is destroyed: the destructor does not
// save, so only what the game chose to Save survives a quit or a crash.
//
// A file that is not a database or fails its integrity check is moved aside to
// "<file>.corrupt-<UTC time>" (with its -wal and -shm files) and the store starts empty; a file
// that cannot be written is read as it is and the store keeps its changes in memory; one that
// cannot be opened at all leaves the store empty in memory. Each time one line says so; so does an
// empty (zero-byte) file, which becomes a new store.
class PrefsStore {
public:
    explicit PrefsStore(std::filesystem::path file);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    bool HasKey(std::string_view key) const;

    // A key holds one kind at a time; setting another kind replaces it.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // `defaultValue` when the key is missing or holds another kind.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Answers false (after an error line) when the transaction fails; the changes stay pending
    // and the next Save tries them again.
    bool Save();

    const std::filesystem::path& File() const { return _file; }
    // Transactions committed to the file by this store so far.
    std::size_t Commits() const { return _commits; }
    // True when the file could not be opened for writing and nothing reaches the disk.
    bool InMemory() const { return _inMemory; }

private:
    using Value = std::variant<int, float, std::string>;

    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    enum class OpenResult { Opened, Damaged, Unavailable };

    OpenResult OpenFile(std::string& reason);
    OpenResult TryOpenFile(std::string& reason);
    OpenResult CheckIntegrity(std::string& reason);
    void OpenInMemory();
    // Reads a file that cannot be written into memory, then keeps the store there.
    bool LoadReadOnly();
    // These answer a SQLite result code.
    // Runs a query to its end, keeping the first row's first column.
    int FirstText(const char* sql, std::string& first);
    int Prepare(std::string& reason);
    int Load(std::string& reason);
    void MoveDamagedFileAside(const std::string& reason);
    void CloseDatabase();
    bool WriteChanges();
    void Set(std::string_view key, Value value);
    void MarkChanged(std::string_view key);
    template <class T>
    const T* Find(std::string_view key) const {
        const auto found = _values.find(key);
        return found != _values.end() ? std::get_if<T>(&found->second) : nullptr;
    }

    std::filesystem::path _file;
    bool _inMemory = false;
    std::map<std::string, Value, std::less<>> _values;
    // Keys to write at the next save: the first _changedCount slots.
    std::vector<std::string> _changedKeys;
    std::size_t _changedCount = 0;
    bool _clearOnSave = false;
    std::size_t _commits = 0;

    // Statements are declared after the database, so they are finalised before it closes.
    Database _db;
    Statement _upsert;
    Statement _delete;
    Statement _deleteAll;
};

}  // namespace engine
