/*
 * Checks how PrefsStore keeps typed values in an SQLite file and what it does when that file is
 * unusable. Setters and deletions change memory at once and reach the disk only on Save, so most
 * tests close a store in an inner block and open a second one to see what was really written.
 * Other tests put noise, foreign tables, missing permissions or a directory in the file's place. A
 * damaged file must be moved aside with its bytes kept, while one that cannot be opened or written
 * leaves a store that works in memory.
 */
#include "engine/platform/PrefsStore.h"

#include <sqlite3.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "tests/support/AsReader.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    // The stream replaces the old content, and being a temporary it is closed by the end of the
    // statement, so a store opened next sees all the bytes.
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string Garbage() {
    std::string bytes = "this is no database, just noise\n";
    for (int i = 0; i < 3000; ++i) {
        // The bytes follow from i alone, so a second call rebuilds the same content for
        // comparison. Since 37 is odd, each run of 256 steps goes through all byte values.
        bytes += static_cast<char>((i * 37 + 11) % 256);
    }
    return bytes;
}

// The error lines a capture holds.
std::vector<std::string> Errors(const testing::ConsoleCapture& capture) {
    std::vector<std::string> errors;
    for (const testing::ConsoleCapture::Line& line : capture.Lines()) {
        if (line.kind == LogKind::Error) {
            errors.push_back(line.text);
        }
    }
    return errors;
}

bool EndsWith(const std::string& text, std::string_view end) {
    // The length test comes first: for a shorter text the subtraction would wrap round to a huge
    // offset.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// "prefs.sqlite3.corrupt-" and a UTC time such as 20240131T235959Z.
bool IsAsideName(const std::string& name) {
    const std::string prefix = "prefs.sqlite3.corrupt-";
    const std::string_view shape = "ddddddddTddddddZ";  // d: a digit
    // 22 characters of prefix and 16 of time make 38. Settling the length here keeps the indexing
    // below in range, and rfind from 0 only matches at the very start.
    if (name.size() != prefix.size() + shape.size() || name.rfind(prefix, 0) != 0) {
        return false;
    }
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const char c = name[prefix.size() + i];
        // Digits are checked for kind only, so a month of 99 would pass.
        if (shape[i] == 'd' ? (c < '0' || c > '9') : c != shape[i]) {
            return false;
        }
    }
    return true;
}

// Database files next to the store whose names say they were moved aside (not their -wal and
// -shm companions).
std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && !EndsWith(name, "-wal") &&
            !EndsWith(name, "-shm")) {
            found.push_back(entry.path());
        }
    }
    // A directory is listed in no fixed order; sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

// Works through a connection of its own, as another program would, and creates the file if there
// is none. A failed ASSERT leaves only this helper, not the test that called it.
void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(PrefsStore, SavedValuesSurviveReopen) {
    testing::TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    {
        PrefsStore prefs(file);
        EXPECT_FALSE(prefs.InMemory());
        prefs.SetInt("Coins", 1250);
        prefs.SetInt("Lowest", std::numeric_limits<int>::min());
        // 0.1 has no exact binary form, so a trip through rounded decimal text could change its
        // last bits.
        prefs.SetFloat("Volume", 0.1f);
        prefs.SetFloat("Far", -3.4e38f);
        prefs.SetString("Pilot", "Ace");
        prefs.SetString("Empty", "");
        EXPECT_EQ(prefs.GetInt("Coins"), 1250) << "a set value is visible before any save";
        ASSERT_TRUE(prefs.Save());
    }
    // The first store is destroyed by now, so these values can only come from the file.
    PrefsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("Coins"), 1250);
    EXPECT_EQ(reopened.GetInt("Lowest"), std::numeric_limits<int>::min());
    EXPECT_EQ(reopened.GetFloat("Volume"), 0.1f) << "a float comes back bit for bit";
    EXPECT_EQ(reopened.GetFloat("Far"), -3.4e38f);
    EXPECT_EQ(reopened.GetString("Pilot"), "Ace");
    EXPECT_TRUE(reopened.HasKey("Empty")) << "an empty text is a value, not a missing key";
    EXPECT_EQ(reopened.GetString("Empty", "default"), "");
}

TEST(PrefsStore, UnsavedChangesAreLostOnClose) {
    testing::TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    {
        PrefsStore prefs(file);
        prefs.SetInt("Level", 3);
        ASSERT_TRUE(prefs.Save());
        // Level 4 and the new key exist only in memory when the block ends, so the file must still
        // hold 3.
        prefs.SetInt("Level", 4);
        prefs.SetString("Unsaved", "gone");
    }
    PrefsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("Level"), 3) << "the destructor must not save";
    EXPECT_FALSE(reopened.HasKey("Unsaved"));
}

TEST(PrefsStore, EachSaveWritesOnlyWhatChangedSinceTheLast) {
    testing::TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    {
        PrefsStore prefs(file);
        prefs.SetInt("A", 1);
        ASSERT_TRUE(prefs.Save());
        // Another writer changes A behind the store's back; a later Save of B must not undo it.
        RunSql(file, "UPDATE prefs SET value = 99 WHERE key = 'A'");
        // The store still remembers A as 1. Were Save to write all it knows, the 99 would turn
        // back into 1.
        prefs.SetInt("B", 2);
        ASSERT_TRUE(prefs.Save());
        EXPECT_TRUE(prefs.Save()) << "nothing to save is a success";
    }
    PrefsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("A"), 99);
    EXPECT_EQ(reopened.GetInt("B"), 2);
}

// The value column of `key` as another reader of the file sees it; none when the row is absent.
std::optional<std::string> StoredValue(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &query, nullptr) ==
            SQLITE_OK) {
            // SQLITE_STATIC makes SQLite use the key's own bytes without a copy, which holds
            // because key outlives the statement.
            sqlite3_bind_text(query, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (sqlite3_step(query) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
                // The text belongs to the statement and dies with it, so it is copied before the
                // finalize. A NULL value comes back as an empty text, which keeps it apart from an
                // absent row.
                value = text != nullptr ? text : "";
            }
        }
        // Does nothing when preparing failed and query is null. It has to come before the close,
        // which SQLite refuses while a statement is open.
        sqlite3_finalize(query);
    }
    // Needed after a failed open too, as SQLite usually hands back a handle even then.
    sqlite3_close(db);
    return value;
}

TEST(PrefsStore, KeysRewrittenSaveAfterSaveReachTheFileExactly) {
    testing::TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    const std::string record = "ProgressDataOfALongerName";  // past any short-text buffer
    // One store stays open through all the steps, so each save builds on what the earlier ones
    // left in memory.
    PrefsStore prefs(file);
    prefs.SetString("Other", "mine");
    ASSERT_TRUE(prefs.Save());
    struct Step {
        const char* text;  // null: delete the key
        const char* otherOnDisk;
    };
    // Longer, shorter, gone, back, and the other key changed behind the store's back on the way:
    // no save may write a key it did not change since the last.
    const Step steps[] = {
        {R"({"PlayTimeSec":1})", "mine"},
        {R"({"PlayTimeSec":123456789,"FOV":60})", "theirs"},
        {"{}", "theirs"},
        {nullptr, "theirs"},
        {R"({"PlayTimeSec":2})", "theirs"},
        {"", "theirs"},
    };
    for (const Step& step : steps) {
        if (std::string(step.otherOnDisk) != "mine") {
            // The store still holds "mine" for this key, so a save that wrote it again would show
            // up in the check at the end of the step.
            RunSql(file, "UPDATE prefs SET value = 'theirs' WHERE key = 'Other'");
        }
        if (step.text != nullptr) {
            prefs.SetString(record, step.text);
        } else {
            prefs.DeleteKey(record);
        }
        ASSERT_TRUE(prefs.Save());
        const std::optional<std::string> stored = StoredValue(file, record);
        if (step.text != nullptr) {
            // In the last step the stored text is empty, which must be a row with an empty value
            // and not a missing row.
            EXPECT_EQ(stored, std::optional<std::string>(step.text));
            EXPECT_EQ(prefs.GetString(record, "default"), step.text);
        } else {
            EXPECT_EQ(stored, std::nullopt) << "deleted on disk";
        }
        EXPECT_EQ(StoredValue(file, "Other"), std::optional<std::string>(step.otherOnDisk))
            << "after " << (step.text != nullptr ? step.text : "the deletion");
    }
    prefs.SetInt(record, 5);  // text to a number on the same key
    ASSERT_TRUE(prefs.Save());
    // Read through a second store, since the first would answer from memory whether or not the
    // number was written.
    EXPECT_EQ(PrefsStore(file).GetInt(record, -1), 5);
}

TEST(PrefsStore, MissingKeysAndOtherKindsAnswerTheDefault) {
    testing::TempDir dir;
    PrefsStore prefs(dir / "prefs.sqlite3");
    prefs.SetInt("Int", 7);
    prefs.SetFloat("Float", 2.5f);
    prefs.SetString("Text", "seven");

    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asText;
    };
    // Each row holds one real value; the other columns are what a getter of the wrong kind gives
    // back when no default is passed.
    const Case cases[] = {
        {"Missing", 0, 0.0f, ""},
        {"Int", 7, 0.0f, ""},
        {"Float", 0, 2.5f, ""},
        {"Text", 0, 0.0f, "seven"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(prefs.GetInt(c.key), c.asInt) << c.key;
        EXPECT_EQ(prefs.GetFloat(c.key), c.asFloat) << c.key;
        EXPECT_EQ(prefs.GetString(c.key), c.asText) << c.key;
    }
    // With defaults unlike zero, a fallback can be told from a stored zero.
    EXPECT_EQ(prefs.GetInt("Missing", -1), -1);
    EXPECT_EQ(prefs.GetInt("Text", -1), -1) << "a text is not read as a number";
    EXPECT_EQ(prefs.GetFloat("Int", 9.5f), 9.5f) << "an int is not read as a float";
    EXPECT_EQ(prefs.GetString("Float", "none"), "none");
    EXPECT_FALSE(prefs.HasKey("Missing"));
    EXPECT_TRUE(prefs.HasKey("Float"));
}

TEST(PrefsStore, OverwritingWithAnotherKindReplacesTheKind) {
    testing::TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    {
        PrefsStore prefs(file);
        prefs.SetInt("Choice", 5);
        ASSERT_TRUE(prefs.Save());
        prefs.SetString("Choice", "five");
        // The old number must be out of reach at once, before the save, and not remain beside the
        // text.
        EXPECT_EQ(prefs.GetInt("Choice", -1), -1);
        EXPECT_EQ(prefs.GetString("Choice"), "five");
        ASSERT_TRUE(prefs.Save());
    }
    PrefsStore reopened(file);
    EXPECT_EQ(reopened.GetInt("Choice", -1), -1) << "the kind on disk changed too";
    EXPECT_EQ(reopened.GetString("Choice"), "five");
}

TEST(PrefsStore, KeysAndTextsMayHoldQuotesAndAnyUnicode) {
    testing::TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    // Each text serves as a key and as part of its value. Quotes and the DROP would break a
    // statement pasted together from strings, the last one looks like SQLite's own placeholders,
    // and the empty one must work as a key.
    const std::string texts[] = {
        "it's",   "\"double\"", "'); DROP TABLE prefs; --", "Настройки звука",
        "音量 🔊", "",           "?1 ?2 :name @x $y",
    };
    {
        PrefsStore prefs(file);
        for (const std::string& text : texts) {
            prefs.SetString(text, "value of " + text);
        }
        ASSERT_TRUE(prefs.Save());
    }
    PrefsStore reopened(file);
    for (const std::string& text : texts) {
        EXPECT_EQ(reopened.GetString(text), "value of " + text) << "key [" << text << "]";
    }
}

TEST(PrefsStore, DeletionsArePersistedBySave) {
    testing::TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    {
        PrefsStore prefs(file);
        prefs.SetInt("A", 1);
        prefs.SetInt("B", 2);
        prefs.SetInt("C", 3);
        ASSERT_TRUE(prefs.Save());
        // A was saved before, so this deletion has to remove a row on disk and not just forget a
        // pending value.
        prefs.DeleteKey("A");
        EXPECT_FALSE(prefs.HasKey("A")) << "gone from memory at once";
        ASSERT_TRUE(prefs.Save());
    }
    {
        PrefsStore prefs(file);
        EXPECT_FALSE(prefs.HasKey("A"));
        EXPECT_EQ(prefs.GetInt("B"), 2);
        // Never saved in this block, so B and C must still be in the file for the next store.
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("B"));
    }
    {
        PrefsStore prefs(file);
        EXPECT_EQ(prefs.GetInt("B"), 2) << "DeleteAll without Save is not persisted";
        prefs.DeleteAll();
        // Set after the clearing but written by the same Save, so the old rows have to go before
        // the new one is written; the other order would lose D.
        prefs.SetInt("D", 4);
        ASSERT_TRUE(prefs.Save());
    }
    PrefsStore reopened(file);
    EXPECT_FALSE(reopened.HasKey("B"));
    EXPECT_FALSE(reopened.HasKey("C"));
    EXPECT_EQ(reopened.GetInt("D"), 4) << "a key set after DeleteAll survives the same Save";
}

TEST(PrefsStore, EmptyFileIsAFreshStoreNotDamageAndSaysSo) {
    testing::TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    WriteFile(file, "");
    // The capture starts before the store is built, as the warning comes from opening the file.
    testing::ConsoleCapture console;
    PrefsStore prefs(file);
    EXPECT_TRUE(Errors(console).empty());
    ASSERT_EQ(console.Count(LogKind::Warning), 1) << "an empty file is named once";
    // Looking for the closing quote straight after the path ties the words to this file.
    EXPECT_TRUE(console.Contains(file.string() + "' is empty")) << console.Lines()[0].text;
    EXPECT_TRUE(MovedAside(dir.Path()).empty());
    prefs.SetInt("A", 1);
    EXPECT_TRUE(prefs.Save());
    console.Clear();
    // The store above is still open, so this reads what its Save put in the file.
    EXPECT_EQ(PrefsStore(file).GetInt("A"), 1);
    EXPECT_EQ(console.Count(LogKind::Warning), 0) << "a store with data is not called empty";
}

// Whatever cannot be written is read as it is; changes stay in memory and never reach the disk.
TEST(PrefsStore, StoreThatCannotBeWrittenIsReadAndKeptInMemory) {
    struct Case {
        const char* what;
        std::filesystem::perms folder;
        std::filesystem::perms file;
        bool crashedWithLog;  // the copy was taken while the writer had its -wal open
    };
    using P = std::filesystem::perms;
    const P readOnly = P::owner_read | P::group_read | P::others_read;
    const P readOnlyFolder = readOnly | P::owner_exec | P::group_exec | P::others_exec;
    // Permissions are set one side at a time and then together, because SQLite needs to write the
    // file as well as to create companion files beside it.
    const Case cases[] = {
        {"read-only file in a writable folder", P::all, readOnly, false},
        {"writable file in a read-only folder", readOnlyFolder,
         readOnly | P::owner_write | P::others_write, false},
        {"read-only file and folder", readOnlyFolder, readOnly, false},
        {"read-only folder after a kill left the log", readOnlyFolder, readOnly, true},
    };
    for (const Case& c : cases) {
        testing::TempDir dir;
        // Others may read and enter the outer folder, so the reader can get as far as data; what
        // is locked down is data itself.
        std::filesystem::permissions(dir.Path(), readOnlyFolder | P::owner_write);
        const auto data = dir / "data";
        std::filesystem::create_directory(data);
        const auto file = data / "prefs.sqlite3";
        if (c.crashedWithLog) {
            // A writer that never closes: its pages are in the -wal when the files are copied.
            const auto live = dir / "live";
            std::filesystem::create_directory(live);
            PrefsStore writer(live / "prefs.sqlite3");
            writer.SetString("ProgressData", "{\"Missions\":3}");
            writer.SetInt("Volume", 7);
            ASSERT_TRUE(writer.Save());
            // Copied while writer is still alive: closing the last connection would fold the -wal
            // into the main file and remove it, and the case would lose its point.
            for (const char* suffix : {"", "-wal", "-shm"}) {
                std::filesystem::copy_file(live / (std::string("prefs.sqlite3") + suffix),
                                           data / (std::string("prefs.sqlite3") + suffix));
            }
        } else {
            // This writer closes at the end of the block, so its values are in the main file
            // before the permissions change.
            PrefsStore writer(file);
            writer.SetString("ProgressData", "{\"Missions\":3}");
            writer.SetInt("Volume", 7);
            ASSERT_TRUE(writer.Save());
        }
        // Covers the copied -wal and -shm too, not just the main file.
        for (const auto& entry : std::filesystem::directory_iterator(data)) {
            std::filesystem::permissions(entry.path(), c.file);
        }
        std::filesystem::permissions(data, c.folder);
        const std::string before = ReadFile(file);

        // The checks hand back a text naming the first failure, and an empty text means all went
        // well.
        const std::string verdict = testing::AsReader([&]() -> std::string {
            testing::ConsoleCapture console;
            PrefsStore prefs(file);
            if (!prefs.InMemory()) {
                return "the store claims the disk";
            }
            if (prefs.GetString("ProgressData") != "{\"Missions\":3}" ||
                prefs.GetInt("Volume") != 7) {
                return "the stored values were not read";
            }
            prefs.SetInt("Volume", 9);
            // Save must report success although nothing reaches the disk; the 9 lives in memory
            // while the file keeps 7.
            if (!prefs.Save() || prefs.GetInt("Volume") != 9) {
                return "a save to memory failed";
            }
            const std::vector<std::string> errors = Errors(console);
            // One line for the whole run, so neither the change nor the Save may add a second.
            if (errors.size() != 1 ||
                errors[0].find("nothing will be saved") == std::string::npos ||
                errors[0].find(file.string()) == std::string::npos) {
                return fmt::format(
                    "want one line naming the file and that nothing is saved, got "
                    "{} lines: {}",
                    errors.size(), errors.empty() ? "" : errors[0]);
            }
            return {};
        });
        EXPECT_EQ(verdict, "") << c.what;
        std::filesystem::permissions(data, P::all);
        // Compared inside EXPECT_TRUE, so a mismatch does not print pages of binary data.
        EXPECT_TRUE(ReadFile(file) == before) << c.what << ": the file is untouched";
    }
}

TEST(PrefsStore, GarbageFileIsMovedAsideAndTheStoreStartsEmpty) {
    testing::TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    WriteFile(file, Garbage());
    // SQLite finds a log by the database's name, so leftovers staying here would be taken for the
    // new file's own.
    WriteFile(dir / "prefs.sqlite3-wal", "stale wal");
    WriteFile(dir / "prefs.sqlite3-shm", "stale shm");

    testing::ConsoleCapture console;
    {
        PrefsStore prefs(file);
        EXPECT_FALSE(prefs.InMemory());
        EXPECT_FALSE(prefs.HasKey("anything"));
        prefs.SetInt("Fresh", 1);
        EXPECT_TRUE(prefs.Save()) << "the new file takes saves";
    }
    const std::vector<std::filesystem::path> moved = MovedAside(dir.Path());
    ASSERT_EQ(moved.size(), 1u);
    const std::filesystem::path& aside = moved[0];
    EXPECT_TRUE(IsAsideName(aside.filename().string())) << aside;
    EXPECT_TRUE(ReadFile(aside) == Garbage()) << "the damaged bytes are kept as they were";
    // The companion keeps the new base name plus -wal, so it still belongs to the moved database.
    EXPECT_EQ(ReadFile(aside.string() + "-wal"), "stale wal") << "the log moves untouched";
    // SQLite rebuilds the shared-memory index whenever it looks at a log, so only its move counts.
    EXPECT_TRUE(std::filesystem::exists(aside.string() + "-shm"));

    const std::vector<std::string> errors = Errors(console);
    ASSERT_EQ(errors.size(), 1u);
    const std::string& line = errors[0];
    // The quote matters: the new path begins with the old one, so the bare path would also be
    // found inside the name of the moved file.
    EXPECT_NE(line.find(file.string() + "'"), std::string::npos) << line;
    EXPECT_NE(line.find(aside.string()), std::string::npos) << line;

    EXPECT_EQ(PrefsStore(file).GetInt("Fresh"), 1);
}

TEST(PrefsStore, SecondDamageInTheSameSecondKeepsBothCopies) {
    testing::TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    WriteFile(file, "first garbage " + Garbage());
    { PrefsStore first(file); }
    // The names carry whole seconds and both stores open within moments, so the second move
    // usually meets a name that is already taken.
    WriteFile(file, "second garbage " + Garbage());
    { PrefsStore second(file); }
    const std::vector<std::filesystem::path> moved = MovedAside(dir.Path());
    ASSERT_EQ(moved.size(), 2u);
    // Each file starts with different words, so equal contents would mean that one copy was lost.
    EXPECT_TRUE(ReadFile(moved[0]) != ReadFile(moved[1])) << "no copy overwrote the other";
}

TEST(PrefsStore, DatabaseFailingItsIntegrityCheckIsMovedAside) {
    testing::TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    {
        PrefsStore prefs(file);
        // 400 rows with 40 characters of text each are well over 16000 bytes, enough to spread the
        // table past its first pages.
        for (int i = 0; i < 400; ++i) {
            prefs.SetString("key " + std::to_string(i), std::string(40, 'v'));
        }
        ASSERT_TRUE(prefs.Save());
    }
    // Page 1 stays valid, so the file still reads as a database; the table's pages do not.
    std::string bytes = ReadFile(file);
    // Makes sure there is something after page 1 to damage, taking pages of 4096 bytes.
    ASSERT_GT(bytes.size(), 3u * 4096u);
    // Starts at the second page and leaves the header alone, so the damage shows only when the
    // content is checked.
    for (std::size_t i = 4096; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(0xA5);
    }
    WriteFile(file, bytes);

    testing::ConsoleCapture console;
    PrefsStore prefs(file);
    EXPECT_FALSE(prefs.HasKey("key 1"));
    const std::vector<std::filesystem::path> moved = MovedAside(dir.Path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(ReadFile(moved[0]) == bytes) << "the damaged file is moved as it was";
    EXPECT_EQ(Errors(console).size(), 1u);
}

TEST(PrefsStore, DatabaseWithAForeignTableIsMovedAside) {
    struct Case {
        const char* what;
        const char* sql;
    };
    // Both files are sound SQLite databases whose prefs table does not fit. The second has the
    // right columns, but with no unique key SQLite's replace would add a second row instead of
    // replacing the first.
    const Case cases[] = {
        {"other columns", "CREATE TABLE prefs (name TEXT, data BLOB)"},
        {"no key to replace by", "CREATE TABLE prefs (key TEXT, kind INTEGER, value)"},
    };
    for (const Case& c : cases) {
        testing::TempDir dir;
        const auto file = dir / "prefs.sqlite3";
        RunSql(file, c.sql);
        const std::string before = ReadFile(file);
        testing::ConsoleCapture console;
        PrefsStore prefs(file);
        prefs.SetInt("A", 1);
        // The save has to work in the same run, on a new file made under the old name.
        EXPECT_TRUE(prefs.Save()) << c.what;
        const std::vector<std::filesystem::path> moved = MovedAside(dir.Path());
        ASSERT_EQ(moved.size(), 1u) << c.what;
        EXPECT_TRUE(ReadFile(moved[0]) == before) << c.what << ": moved as it was";
        EXPECT_EQ(Errors(console).size(), 1u) << c.what;
    }
}

TEST(PrefsStore, FileThatCannotBeOpenedLeavesAWorkingMemoryStore) {
    testing::TempDir dir;
    const auto file = dir / "prefs.sqlite3";
    // A directory under the file's name makes opening fail. Unlike damaged content, it is not
    // moved out of the way.
    std::filesystem::create_directory(file);
    testing::ConsoleCapture console;
    PrefsStore prefs(file);
    EXPECT_TRUE(prefs.InMemory());
    ASSERT_EQ(Errors(console).size(), 1u);
    EXPECT_NE(Errors(console)[0].find(file.string()), std::string::npos) << Errors(console)[0];

    prefs.SetString("Pilot", "Ace");
    EXPECT_EQ(prefs.GetString("Pilot"), "Ace");
    EXPECT_TRUE(prefs.Save());
    // Clearing and saving again goes down the same memory path, and each Save must still count as
    // a success.
    prefs.DeleteAll();
    EXPECT_TRUE(prefs.Save());
    EXPECT_TRUE(std::filesystem::is_directory(file)) << "what is in the way is left alone";
    EXPECT_TRUE(MovedAside(dir.Path()).empty());
    EXPECT_EQ(Errors(console).size(), 1u) << "saves to memory raise no further errors";
}

}  // namespace
}  // namespace engine
