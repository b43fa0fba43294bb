// The game's analytics reach a real column store, each event once, through a stopped server and
// a game killed in the middle of an upload. The store is Debian's, run by
// scripts/analytics/local-server as this user in a temporary folder; where it cannot start, the
// tests say why and are skipped.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/ProgramRun.h"
#include "tests/e2e/support/LocalColumnStore.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::HoldingProxy;
using engine::testing::LocalColumnStore;
using engine::testing::Outcome;
using engine::testing::ReadFile;
using engine::testing::TempDir;

// Splits on newlines and drops empty lines, so the newline that ends a file or a query result adds
// no entry: "a\nb\n" gives two lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

// One server serves the whole suite, while the table is emptied and the data folder is new for
// each test. A test plays the program against that folder, then compares the events file the game
// wrote with the rows in the store.
class AnalyticsColumnStore : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        _store = new LocalColumnStore();
        // A failed start leaves its reason in _skipReason and a null _store, which is how SetUp
        // knows to skip.
        if (!_store->Start(_skipReason)) {
            delete _store;
            _store = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete _store;
        _store = nullptr;
    }
    void SetUp() override {
        if (_store == nullptr) {
            // The skip returns from SetUp, so nothing below touches the null store and the test
            // body does not run.
            GTEST_SKIP() << "no local column store (" << _skipReason
                         << "); scripts/setup installs clickhouse-server";
        }
        // The counts in the tests are absolute, so rows left by an earlier test on the shared
        // server would break them.
        ASSERT_EQ(_store->Reset(), "");
        ASSERT_EQ(_store->Number("SELECT count() FROM sortie.events"), 0);
    }

    // Upload settings of the test's own; the password comes from the environment.
    fs::path WriteSettings(const std::string& endpoint) {
        const nlohmann::json settings = {
            {"upload", true},           {"kind", "clickhouse"},   {"endpoint", endpoint},
            {"table", "sortie.events"}, {"user", "sortie"},       {"gzip", true},
            {"batchSize", 50},          {"intervalSeconds", 2.0}, {"timeoutSeconds", 5.0},
            {"retryBaseSeconds", 0.5},  {"retryMaxSeconds", 5.0},
        };
        // Each call overwrites the same file, so the paths from two calls are equal and the latest
        // endpoint wins. The kill test relies on this order: it writes the direct address only
        // after the game that used the proxy is dead.
        const fs::path file = _dir.Path() / "upload.json";
        std::ofstream(file) << settings.dump(2);
        return file;
    }
    std::map<std::string, std::string> Environment(const fs::path& settings) const {
        // These options matter only in a build with AddressSanitizer: leaks are not reported, but
        // a memory error aborts the program and so shows up as a failed status.
        return {{"SORTIE_ANALYTICS_CONFIG", settings.string()},
                {"SORTIE_ANALYTICS_PASSWORD", _store->Password()},
                {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}};
    }
    Outcome Play(std::vector<std::string> args, const fs::path& settings) {
        // Runs of one test share a data folder, so a later run finds the events file, upload
        // position and install of the earlier one.
        args.insert(args.begin(), {"--headless", "--mute", "--data-dir", Data().string()});
        return engine::testing::Start(args, Environment(settings), _dir.Path());
    }
    fs::path Data() const { return _dir.Path() / "data"; }
    std::vector<std::string> WrittenLines() const {
        return Lines(ReadFile(Data() / "analytics" / "events.jsonl"));
    }
    std::set<std::string> WrittenIds() const {
        std::set<std::string> ids;
        for (const std::string& line : WrittenLines()) {
            // A line cut off in the middle or one without an id throws here and fails the test.
            ids.insert(nlohmann::json::parse(line).at("id").get<std::string>());
        }
        return ids;
    }
    std::set<std::string> StoredIds() const {
        const auto ids = Lines(_store->Query("SELECT id FROM sortie.events FORMAT TSV"));
        return {ids.begin(), ids.end()};
    }
    // count() and uniqExact(id) once the parts are merged, and the raw rows before.
    void ExpectEachWrittenEventOnce(const std::string& when) {
        // The events file is the reference: it gathers the lines of every run on this folder, so
        // the expected number is the total over those runs and not that of the last one.
        const auto written = WrittenLines();
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_FALSE(written.empty()) << when;
        // FINAL folds rows that share a sorting key while reading, so a batch sent twice already
        // counts once here, even if both copies are still on disk.
        EXPECT_EQ(_store->Number("SELECT count() FROM sortie.events FINAL"),
                  static_cast<long long>(written.size()))
            << when << ": one row per written line";
        EXPECT_EQ(_store->Number("SELECT uniqExact(id) FROM sortie.events"),
                  static_cast<long long>(written.size()))
            << when;
        // This forces the merge that the server would otherwise do at a time of its choosing, so
        // the plain count after it shows what really remains stored.
        EXPECT_EQ(_store->Query("OPTIMIZE TABLE sortie.events FINAL"), "");
        EXPECT_EQ(_store->Number("SELECT count() FROM sortie.events"),
                  static_cast<long long>(written.size()))
            << when << ": no duplicate left once merged";
        // Equal counts could still hide one lost event and one foreign one; comparing the ids
        // rules that out.
        EXPECT_EQ(StoredIds(), WrittenIds()) << when;
    }
    // Looks for the store's password in what the run printed, in the game's log and in the events
    // file. The two files are shared by the runs of a test, so they also hold what earlier runs
    // wrote there.
    void ExpectKeyNowhere(const Outcome& run) const {
        const std::string& key = _store->Password();
        EXPECT_EQ(run.out.find(key), std::string::npos) << "stdout";
        EXPECT_EQ(run.err.find(key), std::string::npos) << "stderr";
        EXPECT_EQ(ReadFile(Data() / "logs" / "sortie.log").find(key), std::string::npos)
            << "the game's log";
        EXPECT_EQ(ReadFile(Data() / "analytics" / "events.jsonl").find(key), std::string::npos);
    }

    // Static because the suite's set-up and tear-down run without a fixture object. Null means
    // there is no server.
    static LocalColumnStore* _store;
    static std::string _skipReason;
    // A new fixture object is made for each test, so the folder and the game data in it last for
    // one test only.
    TempDir _dir;
};

LocalColumnStore* AnalyticsColumnStore::_store = nullptr;
std::string AnalyticsColumnStore::_skipReason;

// The counts stay at -1 when no summary line is found, so a missing line cannot pass for a run
// with 0 drones and 0 hits.
struct Summary {
    int launched = -1;
    int hits = -1;
};

Summary ReadSummary(const std::string& out) {
    std::smatch match;
    // The plural s is optional: "1 drone launched, 1 hit" gives 1 and 1, "7 drones launched, 0
    // hits" gives 7 and 0.
    static const std::regex line(R"((\d+) drones? launched, (\d+) hits?)");
    Summary summary;
    if (std::regex_search(out, match, line)) {
        summary.launched = std::stoi(match[1]);
        summary.hits = std::stoi(match[2]);
    }
    return summary;
}

// Two runs on one data folder, one won and one lost, are compared row by row with the numbers the
// game printed in its summary lines.
TEST_F(AnalyticsColumnStore, TwoMissionsPlayedLandInTheTableWithTheirPayloadsOnce) {
    // The player's way: the settings the script wrote, password and all.
    const Outcome won = Play({"--autoplay", "win"}, _store->UploadSettings());
    ASSERT_EQ(won.status, 0) << won.err;
    const Outcome lost =
        Play({"--autoplay", "lose", "--difficulty", "Hard"}, _store->UploadSettings());
    ASSERT_EQ(lost.status, 0) << lost.err;
    ExpectEachWrittenEventOnce("after two runs");

    // Start and end of a mission can carry the same millisecond; name in descending order then
    // puts StartMissionData before EndMissionData.
    const auto rows = Lines(_store->Query(
        "SELECT name, payload FROM sortie.events WHERE kind = 'event' AND name LIKE '%MissionData'"
        " ORDER BY time, time_ms, name DESC FORMAT TSV"));
    const Summary first = ReadSummary(won.out);
    const Summary second = ReadSummary(lost.out);
    // The gap after each event name is a real tab, the column separator of TSV. Doubled braces are
    // literal braces to fmt, and single ones take the counts from the printed summary.
    const std::vector<std::string> expected = {
        R"(StartMissionData	{"MissionName":"DevPolygon","GameDifficulty":"Easy"})",
        fmt::format(R"(EndMissionData	{{"MissionName":"DevPolygon","GameDifficulty":"Easy",)"
                    R"("MissionStatus":"Accomplished","DronesUsed":{},"EnemiesHit":{}}})",
                    first.launched, first.hits),
        R"(StartMissionData	{"MissionName":"DevPolygon","GameDifficulty":"Hard"})",
        fmt::format(R"(EndMissionData	{{"MissionName":"DevPolygon","GameDifficulty":"Hard",)"
                    R"("MissionStatus":"Failed","DronesUsed":{},"EnemiesHit":0}})",
                    second.launched),
    };
    EXPECT_EQ(rows, expected) << "each mission's start and end, as the game sent them";
    EXPECT_EQ(_store->Number("SELECT uniqExact(install) FROM sortie.events"), 1)
        << "one install over both runs";
    // Each start of the program is a session of its own, while the install stays with the data
    // folder.
    EXPECT_EQ(_store->Number("SELECT uniqExact(session) FROM sortie.events"), 2);
    EXPECT_EQ(_store->Query("SELECT mission, difficulty, mission_status, drones_used FROM "
                            "sortie.game_events WHERE name = 'EndMissionData' ORDER BY time, "
                            "time_ms FORMAT TSV"),
              fmt::format("DevPolygon\tEasy\tAccomplished\t{}\nDevPolygon\tHard\tFailed\t{}\n",
                          first.launched, second.launched))
        << "the view unpacks the payload";
    ExpectKeyNowhere(lost);
}

TEST_F(AnalyticsColumnStore, EventsPlayedWhileTheServerIsStoppedGoUpOnceItIsBack) {
    const int port = _store->Port();
    // The settings name the port the server has now, so the server has to come back on that same
    // port for the second run to reach it.
    const fs::path settings = WriteSettings(fmt::format("http://127.0.0.1:{}/", port));
    _store->Stop();
    const Outcome away = Play({"--autoplay", "win"}, settings);
    std::string why;
    // The server is started again before the first run is judged: a failed assertion ends the
    // test, and the suite's shared server would otherwise stay down for the tests after it.
    ASSERT_TRUE(_store->Start(why)) << why;
    ASSERT_EQ(_store->Port(), port) << "the server came back where the game looks for it";
    ASSERT_EQ(away.status, 0) << away.err;
    EXPECT_NE(ReadFile(Data() / "logs" / "sortie.log").find("Analytics upload failed"),
              std::string::npos)
        << "the refused connection was noticed";
    // With the table still empty at this point, whatever is found after the next run was uploaded
    // by that run.
    EXPECT_EQ(_store->Number("SELECT count() FROM sortie.events"), 0) << "nothing got there";
    ExpectKeyNowhere(away);

    // This run plays no mission. It only has to live long enough to send the backlog of the first
    // run along with its own events.
    const Outcome back = Play({"--frames", "30"}, settings);
    ASSERT_EQ(back.status, 0) << back.err;
    ExpectEachWrittenEventOnce("after the server came back");
    EXPECT_EQ(_store->Number("SELECT count() FROM sortie.events FINAL WHERE name = "
                             "'EndMissionData'"),
              1)
        << "the mission played while the server was away";
}

TEST_F(AnalyticsColumnStore, AGameKilledDuringAnUploadLosesNothingAndDuplicatesNothing) {
    // The game uploads through the proxy, which tells the test when an upload has been passed on
    // to the store. That gives the moment to kill the game: rows stored, batch still open on the
    // game's side.
    HoldingProxy proxy(_store->Port());
    const fs::path viaProxy = WriteSettings(proxy.Url());
    // Play hands back a finished run, but here the process id is needed while the game is running,
    // so the program is spawned by hand.
    std::vector<std::string> args = {SORTIE_BINARY,   "--headless", "--mute", "--data-dir",
                                     Data().string(), "--autoplay", "win"};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not be changed or go away before the
    // spawn.
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const auto changed = Environment(viaProxy);
    std::vector<std::string> envStrings;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // Inherited variables that are about to be set are left out, so no name appears twice with
        // two values. The name is the part before '=': "HOME=/root" is looked up as "HOME".
        if (changed.count(entry.substr(0, entry.find('='))) == 0) {
            envStrings.push_back(entry);
        }
    }
    for (const auto& [key, value] : changed) {
        envStrings.push_back(key + "=" + value);
    }
    std::vector<char*> envp;
    // The pointers are taken only once envStrings is complete, since adding to the vector could
    // move its strings.
    for (std::string& entry : envStrings) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (_dir.Path() / "killed.txt").string();
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Descriptor 2 becomes a copy of descriptor 1, so this has to follow the redirection of 1; in
    // the other order, stderr would go to the test's own output.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t game = -1;
    ASSERT_EQ(posix_spawn(&game, SORTIE_BINARY, &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Waits up to 60 seconds. The answer is checked only after the kill and the waitpid, so a
    // timeout does not leave the game running behind the test.
    const bool forwarded = proxy.WaitForForwarded(std::chrono::seconds(60));
    ::kill(game, SIGKILL);
    int status = 0;
    ::waitpid(game, &status, 0);
    ASSERT_TRUE(forwarded) << "the game's first upload reached the store";
    // A game that ended by itself before the signal would have finished its upload, and the test
    // would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "killed, not ended";
    const auto offsets = Lines(ReadFile(Data() / "analytics" / "upload.offset"));
    ASSERT_EQ(offsets.size(), 1u);
    // The space separates a second field on the line, present while a batch is open.
    EXPECT_NE(offsets[0].find(' '), std::string::npos)
        << "the batch under way is on disk: '" << offsets[0] << "'";
    // The store has rows that the game never noted as delivered. The next run therefore has to
    // deal with a batch that is already in the table, which is where duplicates could arise.
    const long long inFlight = _store->Number("SELECT count() FROM sortie.events");
    EXPECT_GT(inFlight, 0) << "its rows went in before the game died";
    proxy.Release();

    const fs::path direct = WriteSettings(fmt::format("http://127.0.0.1:{}/", _store->Port()));
    // The restart talks to the store directly. The reference now holds the killed run's events as
    // well as those of this short run.
    const Outcome again = Play({"--frames", "30"}, direct);
    ASSERT_EQ(again.status, 0) << again.err;
    ExpectEachWrittenEventOnce("after the restart");
}

}  // namespace
