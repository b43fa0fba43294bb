// A headless run that is not paced steps in lockstep with the work the game awaits on other
// threads (the remote fetch while it boots), so one command line ends in the same state on an
// idle and on a loaded machine.

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/PrefsStore.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

using engine::testing::Outcome;
using engine::testing::Start;
namespace fs = std::filesystem;

// Threads of this process that keep every core busy while they live, as a loaded machine.
class BusyLoad {
public:
    // Starts the threads, each spinning in its own loop until the shared flag is set. The lambda
    // captures this, so the object must stay at one address for as long as they run.
    explicit BusyLoad(unsigned threads) {
        for (unsigned i = 0; i < threads; ++i) {
            _threads.emplace_back([this] {
                // The volatile counter keeps the compiler from dropping the work, so the loop
                // really occupies a core.
                volatile unsigned long spin = 0;
                while (!_stop.load(std::memory_order_relaxed)) {
                    spin = spin + 1;
                }
            });
        }
    }
    // Sets the flag before joining; the other way round, join would wait for ever on a spinning
    // thread. Every thread has to be joined, because destroying a joinable std::thread ends the
    // process.
    ~BusyLoad() {
        _stop = true;
        for (std::thread& thread : _threads) {
            thread.join();
        }
    }
    // The running threads read _stop through a pointer to this one object, so a copy could neither
    // share nor stop them.
    BusyLoad(const BusyLoad&) = delete;
    BusyLoad& operator=(const BusyLoad&) = delete;

private:
    std::atomic<bool> _stop{false};
    std::vector<std::thread> _threads;
};

// What one run left behind, reduced to the parts that must repeat. The status stays -1 until a run
// has filled it in.
struct RunRecord {
    int status = -1;
    std::string err;
    std::string progress;                   // the prefs store's "ProgressData"
    std::vector<nlohmann::json> analytics;  // events.jsonl without time stamps and ids
    std::string frames;                     // the frame count of the stats line
};

// Runs the program to its end with its data folder under the given folder, then reads the results
// back from its output and files. Give each run a fresh folder, or a later one would start from
// the progress and events of an earlier one.
RunRecord Record(const fs::path& folder, const std::vector<std::string>& args) {
    std::vector<std::string> line = args;
    line.insert(line.end(), {"--stats", "--data-dir", (folder / "data").string()});
    const Outcome run = Start(line, {{"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}}, folder);
    RunRecord record;
    record.status = run.status;
    record.err = run.err;
    // Cuts out the word after the first "over ". With "over " at 10 the count starts at 15; if the
    // next space is at 19, the length is 19 - 5 - 10 = 4, enough for "3000". Without "over " the
    // field stays empty.
    const auto over = run.out.find("over ");
    if (over != std::string::npos) {
        record.frames = run.out.substr(over + 5, run.out.find(' ', over + 5) - over - 5);
    }
    {
        // The inner block closes the prefs store as soon as the one value has been read.
        engine::PrefsStore prefs(folder / "data" / "prefs.sqlite3");
        record.progress = prefs.GetString("ProgressData");
    }
    std::ifstream events(folder / "data" / "analytics" / "events.jsonl");
    std::string text;
    while (std::getline(events, text)) {
        // With exceptions off, a malformed line gives a value that is no object instead of
        // throwing. It skips the erasing below but still takes its place in the list, so the
        // number of lines is compared too.
        nlohmann::json entry = nlohmann::json::parse(text, nullptr, false);
        if (entry.is_object()) {
            // Wall-clock stamps, and ids drawn fresh for every line, run and install.
            entry.erase("time");
            entry.erase("localTime");
            entry.erase("session");
            entry.erase("id");
            entry.erase("install");
        }
        record.analytics.push_back(std::move(entry));
    }
    return record;
}

TEST(LockstepRun, TheSameHeadlessRunEndsTheSameOnAnIdleAndOnALoadedMachine) {
    const std::vector<std::string> args = {"--headless", "--frames", "3000"};
    engine::testing::TempDir idleDir;
    const RunRecord idle = Record(idleDir.Path(), args);
    engine::testing::TempDir loadedDir;
    RunRecord loaded;
    {
        // The braces limit the load to this one run; the threads are joined before the results are
        // compared.
        const BusyLoad load(8);
        loaded = Record(loadedDir.Path(), args);
    }
    ASSERT_EQ(idle.status, 0) << idle.err;
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    // Two empty records would also be equal, so the idle run must have produced something before
    // the comparison means anything.
    EXPECT_FALSE(idle.progress.empty()) << "the boot stored the progress\n" << idle.err;
    EXPECT_EQ(idle.progress, loaded.progress) << "the same progress record";
    EXPECT_FALSE(idle.analytics.empty());
    EXPECT_EQ(idle.analytics, loaded.analytics) << "the same analytics lines but their stamps";
    EXPECT_EQ(idle.frames, "3000");
    EXPECT_EQ(idle.frames, loaded.frames) << "the same last frame";
}

// Every recorded sortie of a run, by file name.
std::map<std::string, std::string> Replays(const fs::path& folder) {
    // The directory is listed in no fixed order; the map sorts by name, so two runs can be
    // compared directly. Binary mode keeps every byte as written.
    std::map<std::string, std::string> replays;
    for (const auto& file : fs::directory_iterator(folder / "data" / "replays")) {
        std::ifstream in(file.path(), std::ios::binary);
        replays[file.path().filename().string()].assign(std::istreambuf_iterator<char>(in), {});
    }
    return replays;
}

// Returns the line without its line break: "a\nseed 42\nb" gives "seed 42". The search includes
// the break before the word, so a seed on the very first line is not found and gives an empty
// string, as does a replay without one.
std::string SeedLine(const std::string& replay) {
    const auto at = replay.find("\nseed ");
    return at == std::string::npos ? std::string()
                                   : replay.substr(at + 1, replay.find('\n', at + 1) - at - 1);
}

// Plays the same command line idle and under load, then once more with another seed. The first two
// must match in full, while the third must differ in the seed line of each sortie.
TEST(LockstepRun, ThePilotsSortiesDrawTheSameRandomSeedsInEveryRunUnlessGivenAnother) {
    const std::vector<std::string> args = {"--headless", "--mute", "--autoplay", "win"};
    engine::testing::TempDir idleDir;
    const RunRecord idle = Record(idleDir.Path(), args);
    engine::testing::TempDir loadedDir;
    RunRecord loaded;
    {
        const BusyLoad load(8);
        loaded = Record(loadedDir.Path(), args);
    }
    engine::testing::TempDir seededDir;
    std::vector<std::string> seeded = args;
    seeded.insert(seeded.end(), {"--seed", "2"});
    const RunRecord other = Record(seededDir.Path(), seeded);
    ASSERT_EQ(idle.status, 0) << idle.err;
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    ASSERT_EQ(other.status, 0) << other.err;

    const auto first = Replays(idleDir.Path());
    ASSERT_FALSE(first.empty()) << "every sortie is recorded";
    EXPECT_EQ(first, Replays(loadedDir.Path())) << "the same sorties, to the byte";
    const auto withSeed = Replays(seededDir.Path());
    ASSERT_EQ(withSeed.size(), first.size());
    for (const auto& [name, replay] : first) {
        // Checked first because an empty line would differ from any real seed and let the next
        // check pass for the wrong reason. The lookup by name needs the seeded run to use the same
        // file names, since at throws on a missing one.
        ASSERT_FALSE(SeedLine(replay).empty()) << name;
        EXPECT_NE(SeedLine(replay), SeedLine(withSeed.at(name)))
            << name << ": --seed 2 draws others";
    }
}

}  // namespace
