// The real program on an Assets folder with a damaged first scene: it says so once, naming the
// folder it was given, and either plays on without the damaged part or exits with status 1;
// likewise a repeated catalogue entry and a start that cannot go on.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

// Runs the game as a separate process and judges it from outside, by its exit status and by what
// it wrote to stderr. Two builders prepare an asset folder made mostly of symbolic links into
// SORTIE_REAL_ASSETS: one swaps the first scene, the other opens a path of real folders where
// files can be added or removed. The tests that use them count the expected message, so one
// printed twice fails just as a missing one does. Whatever a test writes or removes must lie in a
// real folder of its TempDir, since a write through a link would change the shipped assets.
extern char** environ;

namespace {

// Runs the game to its end; stderr goes to `errFile`.
int RunGame(std::vector<std::string> args, const std::filesystem::path& errFile) {
    // The program's own name comes first by convention, so callers pass options only. It goes in
    // before argv is built, because argv points into these strings and an insertion could move
    // them.
    args.insert(args.begin(), SORTIE_BINARY);
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawn returns an error number instead of setting errno, and pid has a meaning only
    // when that is zero. The -1 below cannot be mistaken for an exit status, which is never
    // negative.
    const int rc = posix_spawn(&pid, SORTIE_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        return -1;
    }
    int status = 0;
    // The wait has no time limit, so the arguments must make the game end by itself, as --frames
    // does.
    waitpid(pid, &status, 0);
    // A death by signal becomes 128 plus its number, as in a shell: an abort, signal 6, gives 134
    // and is not confused with the orderly status 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A file that cannot be opened reads as an empty string.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts matches that do not overlap, going on after the end of each: "aa" is found once in "aaa".
// The part must not be empty, or the search would stay in place for ever.
int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// The shipped Assets through links, with Bootstrap.json replaced by `bootstrap`.
std::filesystem::path DamagedAssets(const std::filesystem::path& folder,
                                    const std::string& bootstrap) {
    // This path has to be absolute, since a relative link target is resolved from the folder that
    // holds the link.
    const std::filesystem::path real(SORTIE_REAL_ASSETS);
    const std::filesystem::path assets = folder / "DamagedAssets";
    std::filesystem::create_directories(assets / "Scenes");
    for (const char* part : {"Resources", "Sdk"}) {
        std::filesystem::create_directory_symlink(real / part, assets / part);
    }
    for (const auto& scene : std::filesystem::directory_iterator(real / "Scenes")) {
        // Bootstrap.json must not be linked: the stream below would follow the link and overwrite
        // the shipped scene.
        if (scene.path().filename() != "Bootstrap.json") {
            std::filesystem::create_symlink(scene.path(),
                                            assets / "Scenes" / scene.path().filename());
        }
    }
    // The temporary stream closes at the end of this statement, so the text is complete before the
    // game starts.
    std::ofstream(assets / "Scenes" / "Bootstrap.json") << bootstrap;
    return assets;
}

std::string Bootstrap() {
    std::ifstream in(std::filesystem::path(SORTIE_REAL_ASSETS) / "Scenes" / "Bootstrap.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(DamagedAssetsRun, ATruncatedFirstSceneExitsWithOneLineNamingTheGivenFolder) {
    engine::testing::TempDir dir;
    const std::string text = Bootstrap();
    // Half the text leaves the outermost JSON bracket open, so no parser can accept it.
    const auto assets = DamagedAssets(dir.Path(), text.substr(0, text.size() / 2));
    const auto err = dir.Path() / "stderr.txt";
    const int status = RunGame({"--headless", "--mute", "--frames", "30", "--assets",
                                assets.string(), "--data-dir", (dir.Path() / "data").string()},
                               err);
    const std::string said = Read(err);
    EXPECT_EQ(status, 1) << said;
    EXPECT_EQ(Occurrences(said, "Bootstrap.json' is malformed"), 1) << said;
    EXPECT_NE(said.find((assets / "Scenes" / "Bootstrap.json").string()), std::string::npos)
        << "the line names the folder the game was given: " << said;
}

TEST(DamagedAssetsRun, AComponentTypeThatIsAListCostsOneLineAndThePlayGoesOn) {
    engine::testing::TempDir dir;
    std::string text = Bootstrap();
    // The text put in its place closes a broken component and opens a new one before the sound
    // type: { "$type": "ProjectBehaviour" turns into { "$type": ["Broken"] }, { "$type":
    // "ProjectBehaviour". The scene stays valid JSON, and only the type's value is wrong.
    const std::string type = R"("$type": "ProjectBehaviour")";
    ASSERT_NE(text.find(type), std::string::npos) << "the boot scene starts the project";
    // A second, damaged component beside the sound one.
    text.replace(text.find(type), type.size(), R"("$type": ["Broken"] }, { )" + type);
    const auto assets = DamagedAssets(dir.Path(), text);
    const auto err = dir.Path() / "stderr.txt";
    const int status = RunGame({"--headless", "--mute", "--frames", "30", "--assets",
                                assets.string(), "--data-dir", (dir.Path() / "data").string()},
                               err);
    const std::string said = Read(err);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(Occurrences(said, "field '$type'"), 1) << said;
    // An uncaught exception makes libstdc++ print a line that starts with this word.
    EXPECT_EQ(said.find("terminate"), std::string::npos) << said;
}

// The shipped Assets through links, with the real folders along `path` (under Resources/) made
// as folders of links so a test can add or leave out a file there.
std::filesystem::path MirroredAssets(const std::filesystem::path& folder,
                                     const std::filesystem::path& path) {
    const std::filesystem::path real(SORTIE_REAL_ASSETS);
    const std::filesystem::path assets = folder / "MirroredAssets";
    std::filesystem::create_directories(assets);
    for (const char* part : {"Scenes", "Sdk"}) {
        std::filesystem::create_directory_symlink(real / part, assets / part);
    }
    std::filesystem::path from = real / "Resources";
    std::filesystem::path to = assets / "Resources";
    // Makes one pass more than the path has steps. For Services/MissionStaticData the passes build
    // Resources, then Services, then MissionStaticData as real folders, each filled with links to
    // the rest of its contents. An empty path takes a single pass and opens up Resources alone.
    for (auto step = path.begin();; ++step) {
        std::filesystem::create_directory(to);
        // On the last pass this is empty and equals no file name, so everything in the final
        // folder is linked.
        const std::filesystem::path next = step == path.end() ? std::filesystem::path() : *step;
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            // The next folder on the path is left out because the following pass creates it as a
            // real one.
            if (entry.path().filename() != next) {
                std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
            }
        }
        if (step == path.end()) {
            return assets;
        }
        from /= next;
        to /= next;
    }
}

TEST(DamagedAssetsRun, ARepeatedCatalogueEntryCostsOneLineAndThePlayGoesOn) {
    engine::testing::TempDir dir;
    const auto assets = MirroredAssets(dir.Path(), "Services/MissionStaticData");
    // A second file naming a mission that is already there.
    std::filesystem::copy_file(std::filesystem::path(SORTIE_REAL_ASSETS) /
                                   "Resources/Services/MissionStaticData/Column.json",
                               assets / "Resources/Services/MissionStaticData/ZColumnAgain.json");
    const auto err = dir.Path() / "stderr.txt";
    const int status = RunGame({"--headless", "--mute", "--frames", "600", "--assets",
                                assets.string(), "--data-dir", (dir.Path() / "data").string()},
                               err);
    const std::string said = Read(err);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(Occurrences(said, "Repeated static data by 'Column'"), 1) << said;
    EXPECT_EQ(said.find("start failed"), std::string::npos) << "the services come up: " << said;
}

TEST(DamagedAssetsRun, AStartThatCannotGoOnExitsWithStatusOne) {
    engine::testing::TempDir dir;
    // Without the master settings the game has no services to start.
    const auto assets = MirroredAssets(dir.Path(), "");
    // Removing a link leaves its target alone. This holds because Resources is itself a real
    // folder here; through a linked Resources the shipped file would go.
    std::filesystem::remove(assets / "Resources" / "NorixSettings.json");
    const auto err = dir.Path() / "stderr.txt";
    const int status = RunGame({"--headless", "--mute", "--frames", "600", "--assets",
                                assets.string(), "--data-dir", (dir.Path() / "data").string()},
                               err);
    const std::string said = Read(err);
    EXPECT_EQ(status, 1) << "a start that failed is not a success: " << said;
    EXPECT_EQ(Occurrences(said, "NorixSettings' not found"), 1) << said;
}

TEST(DamagedAssetsRun, AnOptionInPlaceOfAFolderIsAMissingValue) {
    engine::testing::TempDir dir;
    const auto err = dir.Path() / "stderr.txt";
    // --frames stands where the folder should be. Status 2 tells a bad command line from a failed
    // start, which gives 1.
    EXPECT_EQ(RunGame({"--headless", "--data-dir", "--frames", "5"}, err), 2);
    EXPECT_NE(Read(err).find("option --data-dir needs a value"), std::string::npos) << Read(err);
    // A relative path, looked up in the working directory that the game inherited from this test.
    EXPECT_FALSE(std::filesystem::exists("--frames")) << "no folder named after the option";
}

}  // namespace
