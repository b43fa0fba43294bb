/*
 * Checks how the game's data folder is chosen and created. ChooseDataFolder is given its three
 * sources as arguments and decides on a path, so its rules are tested from a table without
 * touching the process. ResolveDataFolder takes the command line value, reads the environment
 * itself and creates folders on disk. Those tests work inside a temporary folder and change
 * variables through ScopedEnvironment, which restores them.
 */
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Sets or clears one environment variable for a test and puts the old value back afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        // The old value is copied into a string because the pointer from getenv may stop being
        // valid once the variable is changed.
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        Apply(value);
    }
    // Nested scopes on one variable end in reverse order, so the inner one first brings back the
    // outer one's value and the outer one then restores the original.
    ~ScopedEnvironment() { Apply(_old ? _old->c_str() : nullptr); }
    // A copy would restore the variable a second time, possibly over a later change.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Apply(const char* value) {
        if (value != nullptr) {
            // setenv stores its own copy, so a temporary string may be passed as the value.
            setenv(_name, value, 1);
        } else {
            unsetenv(_name);
        }
    }
    // Held as a bare pointer, so the name must outlive the object; the tests pass literals.
    const char* _name;
    // Empty when the variable was not set at all, in which case it is removed again rather than
    // set to an empty text.
    std::optional<std::string> _old;
};

TEST(DataFolder, CommandLineThenXdgDataHomeThenHome) {
    struct Case {
        const char* what;
        std::optional<std::filesystem::path> commandLine;
        const char* xdg;
        const char* home;
        std::filesystem::path expected;
    };
    // The application's own folder name is appended to XDG_DATA_HOME and to the default below
    // HOME, but not to a folder given on the command line.
    const Case cases[] = {
        {"--data-dir wins over both", "/tmp/mine", "/xdg", "/home/pilot", "/tmp/mine"},
        {"--data-dir is taken as given", "relative/dir", "", "", "relative/dir"},
        {"XDG_DATA_HOME when set", std::nullopt, "/xdg", "/home/pilot", "/xdg/sortie"},
        {"empty XDG_DATA_HOME reads as unset", std::nullopt, "", "/home/pilot",
         "/home/pilot/.local/share/sortie"},
        {"relative XDG_DATA_HOME is ignored", std::nullopt, "data", "/home/pilot",
         "/home/pilot/.local/share/sortie"},
        {"XDG_DATA_HOME without HOME", std::nullopt, "/xdg", "", "/xdg/sortie"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseDataFolder(c.commandLine, c.xdg, c.home), c.expected) << c.what;
    }
}

TEST(DataFolder, NoFolderNamedAtAllThrows) {
    EXPECT_THROW(ChooseDataFolder(std::nullopt, "", ""), std::runtime_error);
    EXPECT_THROW(ChooseDataFolder(std::filesystem::path(), "/xdg", "/home/pilot"),
                 std::runtime_error)
        << "an empty --data-dir is a mistake, not a request for the default";
}

TEST(DataFolder, ResolveCreatesTheFolderAndItsLogsFolder) {
    testing::TempDir dir;
    // Neither "deep" nor "data" exists yet, so missing parents have to be created too.
    const auto wanted = dir / "deep" / "data";
    EXPECT_EQ(ResolveDataFolder(wanted), wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    EXPECT_TRUE(std::filesystem::is_directory(wanted / "logs"));
    EXPECT_EQ(ResolveDataFolder(wanted), wanted) << "an existing folder is fine";
}

TEST(DataFolder, ResolveReadsTheEnvironment) {
    testing::TempDir dir;
    const ScopedEnvironment xdg("XDG_DATA_HOME", (dir / "xdg").c_str());
    const ScopedEnvironment home("HOME", (dir / "home").c_str());
    EXPECT_EQ(ResolveDataFolder(std::nullopt), dir / "xdg" / "sortie");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "xdg" / "sortie" / "logs"));

    // Hides the value set above for the rest of the test, so the choice falls through to HOME.
    const ScopedEnvironment noXdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(ResolveDataFolder(std::nullopt), dir / "home" / ".local" / "share" / "sortie");
}

TEST(DataFolder, FolderThatCannotBeMadeThrowsNamingIt) {
    testing::TempDir dir;
    // The temporary stream closes at the end of the statement, so the file is on disk before any
    // case runs.
    std::ofstream(dir / "occupied") << "a file, not a folder";
    const struct {
        const char* what;
        std::filesystem::path folder;
    } cases[] = {
        {"a file where the folder should be", dir / "occupied"},
        {"a file where a parent should be", dir / "occupied" / "data"},
    };
    for (const auto& c : cases) {
        try {
            ResolveDataFolder(c.folder);
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const std::runtime_error& error) {
            // The message must contain the requested folder. In the second case, naming just the
            // occupied parent is not enough, since the search is for the longer path.
            EXPECT_NE(std::string(error.what()).find(c.folder.string()), std::string::npos)
                << c.what << ": " << error.what();
        }
    }
}

}  // namespace
}  // namespace engine
