// The replay file: a recording written and read again is the same to the bit; another format or
// game version and every kind of damage are refused with a reason, never a crash; the replays
// folder keeps the newest fifty recordings.

#include "game/replay/ReplayFile.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/DroneSetupFields.h"
#include "game/replay/ReplayStore.h"
#include "tests/game/support/SetupFieldValues.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

constexpr std::string_view kVersion = "1.2.3";

// The damage tests search the formatted text of this record for exact pieces such as "mission 1 "
// and "a 7 3f7fffef", so changing a value here means changing those pieces too. The numbers are
// picked to be hard to carry: fractions without an exact decimal form, a negative zero and the
// smallest denormal.
SortieRecord Sample() {
    SortieRecord r;
    r.gameVersion = std::string(kVersion);
    r.mission = MissionId::DevPolygon;
    r.difficulty = GameDifficultyId::Hard;
    r.setup = {DroneId::Striker, AmmunitionId::OG7, -12.5f,       95.0f,       SetupBool::On,
               MovementId::Acro, SetupBool::Off,    0.3f,         1.0f / 3.0f, 2.0f,
               SetupBool::On,    SetupBool::Off,    SetupBool::On};
    // Comes to 18446744073709551610, which neither a signed 64-bit integer nor a double can hold
    // exactly, so a detour through either would show.
    r.seed = std::numeric_limits<std::uint64_t>::max() - 5;
    r.frameTime = 1.0f / 120.0f;
    r.flight = "0f1e2d3c4b5a6978";
    r.playFrame = 421;
    r.beganFrame = 460;
    // A windowed run: a stretch of even frames, a pause (no game time), an uneven frame.
    r.frameLengths = {1.0f / 60, 1.0f / 60, 1.0f / 60, 0.0f, 0.0f, 0.0171f, 1.0f / 60};
    r.axes = {{0, 1.0f, -0.0f, 0.1f, -1.0f},
              {1, std::numeric_limits<float>::denorm_min(), 0.5f, -0.25f, 1e-7f},
              {7, 0.999999f, 0.0f, 0.0f, 0.0f}};
    SortiePress end{300, 120, false, SortiePressKind::EndMission, true, {}};
    SortiePress setup{40, 16, true, SortiePressKind::Setup, false, r.setup};
    // Differs from the 95 of the starting setup, so a reader that filled the press from the run's
    // own setup would be caught.
    setup.setup.FOV = 61.0f;
    r.presses = {{3, 1, true, SortiePressKind::Launch, false, {}},
                 {9, 3, false, SortiePressKind::AddDrone, false, {}},
                 {11, 3, false, SortiePressKind::AddDroneRewarded, false, {}},
                 {12, 4, true, SortiePressKind::AddDroneAfterFailure, false, {}},
                 {14, 5, false, SortiePressKind::AddDroneAfterFailureAdFailed, false, {}},
                 {15, 5, true, SortiePressKind::AddDroneAfterFailure, false, {}},
                 {20, 7, false, SortiePressKind::AddDroneAfterFailureRewarded, false, {}},
                 setup,
                 end};
    r.endFrame = 301;
    r.endStep = 121;
    r.result = MissionStatus::Accomplished;
    r.hits = 3;
    return r;
}

// Ordinary comparison calls 0 and -0 equal, which would hide a lost sign; comparing the bit
// patterns does not.
bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

TEST(ReplayFile, ARecordingReadsBackToTheBit) {
    const SortieRecord want = Sample();
    const std::string text = ReplayFile::Format(want);
    EXPECT_TRUE(text.starts_with("sortie-replay 2 1.2.3\n")) << "the header names both versions";
    // The seven frame lengths become runs of 3, 2, 1 and 1. The last frame is as long as the first
    // three but gets a line of its own, because only neighbours are merged and the order must
    // survive.
    EXPECT_NE(text.find("\nf 3c888889 3\nf 00000000 2\nf 3c8c154d 1\nf 3c888889 1\n"),
              std::string::npos)
        << "equal frames share a line";
    const ReplayLoad load = ReplayFile::Parse(text, kVersion);
    ASSERT_TRUE(load.record) << load.error;
    const SortieRecord& got = *load.record;
    EXPECT_EQ(got.mission, want.mission);
    EXPECT_EQ(got.difficulty, want.difficulty);
    EXPECT_EQ(got.setup, want.setup);
    EXPECT_EQ(got.seed, want.seed);
    EXPECT_EQ(got.flight, want.flight);
    EXPECT_TRUE(SameBits(got.frameTime, want.frameTime));
    EXPECT_EQ(got.playFrame, want.playFrame);
    EXPECT_EQ(got.beganFrame, want.beganFrame);
    // The sizes are asserted before the loop because it indexes both lists; a shorter result would
    // otherwise be read past its end.
    ASSERT_EQ(got.frameLengths.size(), want.frameLengths.size());
    for (std::size_t i = 0; i < want.frameLengths.size(); ++i) {
        EXPECT_TRUE(SameBits(got.frameLengths[i], want.frameLengths[i])) << "frame " << i;
    }
    ASSERT_EQ(got.axes.size(), want.axes.size());
    for (std::size_t i = 0; i < want.axes.size(); ++i) {
        EXPECT_EQ(got.axes[i].step, want.axes[i].step);
        EXPECT_TRUE(SameBits(got.axes[i].throttle, want.axes[i].throttle)) << i;
        EXPECT_TRUE(SameBits(got.axes[i].yaw, want.axes[i].yaw)) << i << ": -0 stays -0";
        EXPECT_TRUE(SameBits(got.axes[i].pitch, want.axes[i].pitch)) << i;
        EXPECT_TRUE(SameBits(got.axes[i].roll, want.axes[i].roll)) << i;
    }
    ASSERT_EQ(got.presses.size(), want.presses.size());
    for (std::size_t i = 0; i < want.presses.size(); ++i) {
        EXPECT_EQ(got.presses[i].frame, want.presses[i].frame) << i;
        EXPECT_EQ(got.presses[i].step, want.presses[i].step) << i;
        EXPECT_EQ(got.presses[i].inFrame, want.presses[i].inFrame) << i;
        EXPECT_EQ(got.presses[i].kind, want.presses[i].kind) << i;
        EXPECT_EQ(got.presses[i].showAd, want.presses[i].showAd) << i;
        // Only a setup press carries settings, so for other kinds the field is not part of what
        // the file promises.
        if (want.presses[i].kind == SortiePressKind::Setup) {
            EXPECT_EQ(got.presses[i].setup, want.presses[i].setup);
        }
    }
    EXPECT_EQ(got.endFrame, want.endFrame);
    EXPECT_EQ(got.endStep, want.endStep);
    EXPECT_EQ(got.result, want.result);
    EXPECT_EQ(got.hits, want.hits);
}

// The words of the recording's first line that starts with `key`, the key left out.
std::vector<std::string> LineWords(const std::string& text, std::string_view key) {
    // The key must equal the whole first word, so a line that merely mentions it further on is not
    // taken. Words are split on any run of spaces. When no line matches the result is empty, which
    // the callers' size checks turn into a failure.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string first;
        if (words >> first && first == key) {
            std::vector<std::string> rest;
            for (std::string word; words >> word;) {
                rest.push_back(word);
            }
            return rest;
        }
    }
    return {};
}

TEST(ReplayFile, TheSetupLineCarriesEveryFieldOfTheSetUpInItsPlace) {
    const SortieRecord base = Sample();
    const std::vector<std::string> baseWords = LineWords(ReplayFile::Format(base), "setup");
    ASSERT_EQ(baseWords.size(), kSetupFieldCount) << "one word per field";
    // An assertion that fails in here leaves only this call of the lambda, so the remaining fields
    // are still tried.
    ForEachSetupField([&](const auto& field) {
        SCOPED_TRACE(std::string(field.name));
        SortieRecord changed = base;
        // Changes one field through its member pointer and leaves the others as in `base`, so any
        // difference in the line comes from this field.
        changed.setup.*field.member = testing::OtherSetupValue(base.setup.*field.member);
        const std::string text = ReplayFile::Format(changed);
        const std::vector<std::string> words = LineWords(text, "setup");
        ASSERT_EQ(words.size(), kSetupFieldCount);
        for (std::size_t i = 0; i < words.size(); ++i) {
            // The word at the field's index must differ and every other word must be the same.
            // This catches a field left out, two fields swapped and a value written in two places.
            EXPECT_EQ(words[i] != baseWords[i], i == field.index) << "word " << i;
        }
        const ReplayLoad load = ReplayFile::Parse(text, kVersion);
        ASSERT_TRUE(load.record) << load.error;
        EXPECT_EQ(load.record->setup, changed.setup);
    });
}

TEST(ReplayFile, ASetupLineFromBeforeTheRatesReadsWithTheFirstRunsRates) {
    SortieRecord sample = Sample();
    // The preset and the roll rate are set away from what the test expects afterwards, so reading
    // them back by any route other than the cut line would show.
    sample.setup.RatesPreset = RatesPreset::Race;
    sample.setup.RollRate = 1.2f;
    const std::string text = ReplayFile::Format(sample);
    const std::vector<std::string> words = LineWords(text, "setup");
    // The line as a build before the rates wrote it: its first thirteen values, then the end.
    const auto cut = [&](std::size_t count) {
        // Rebuilds the complete line from its words to find it in the text, then puts the
        // shortened one in its place. This relies on single spaces between words; if Format wrote
        // them otherwise, the search would fail and replace would throw.
        std::string older = "setup";
        for (std::size_t i = 0; i < count; ++i) {
            older += " " + words[i];
        }
        std::string line = "setup";
        for (const std::string& word : words) {
            line += " " + word;
        }
        std::string changed = text;
        changed.replace(changed.find(line), line.size(), older);
        return changed;
    };
    const ReplayLoad older = ReplayFile::Parse(cut(13), kVersion);
    ASSERT_TRUE(older.record) << older.error;
    // Starts from a fresh sample, not the altered one, so the roll rate of 1.2 must be gone as
    // well as the Race preset.
    DroneSetup expected = Sample().setup;
    expected.RatesPreset = RatesPreset::Classic;
    EXPECT_EQ(older.record->setup, expected) << "the older values as written, Classic after them";

    // Thirteen values are the least a setup line may have; with twelve the reader must refuse and
    // not fill the gap with a default.
    const ReplayLoad shorter = ReplayFile::Parse(cut(12), kVersion);
    EXPECT_FALSE(shorter.record) << "a line short of an older value is damaged";
}

TEST(ReplayFile, ALaunchedRunNamesItsSceneAndReadsBack) {
    SortieRecord want = Sample();
    // Sample leaves this field unset, so the other tests cover the recording without a launch
    // scene and this one covers it with.
    want.launchScene = "DevPolygon";
    const ReplayLoad load = ReplayFile::Parse(ReplayFile::Format(want), kVersion);
    ASSERT_TRUE(load.record) << load.error;
    EXPECT_EQ(load.record->launchScene, "DevPolygon");
}

// Replaces the first occurrence of `from` in the sample's text.
std::string Changed(std::string_view from, std::string_view to) {
    // Uses EXPECT with a check of its own, since a fatal assertion cannot be used in a function
    // that returns a value. Without the check, replace would throw at npos when the piece is
    // absent; with it, the unchanged text comes back and the failure is already noted.
    std::string text = ReplayFile::Format(Sample());
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "'" << from << "' is in the sample";
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

TEST(ReplayFile, OtherVersionsAndDamageAreRefusedWithAReason) {
    const std::string full = ReplayFile::Format(Sample());
    const struct Case {
        const char* what;
        std::string text;
        const char* reason;  // a part of the message
    } cases[] = {
        {"an older format", Changed("sortie-replay 2 ", "sortie-replay 1 "), "format 1"},
        {"a newer format", Changed("sortie-replay 2 ", "sortie-replay 3 "), "format 3"},
        {"another game version", Changed("1.2.3", "1.2.4"), "version 1.2.4"},
        {"no header", Changed("sortie-replay", "replay"), "not a sortie replay"},
        {"an empty file", "", "empty"},
        {"a format that is no number", Changed("sortie-replay 2 ", "sortie-replay x "),
         "not a number"},
        {"a cut-off file", full.substr(0, full.find("press ")), "cut short"},
        {"a truncated axes line",
         Changed("a 7 3f7fffef 00000000 00000000 00000000", "a 7 3f7fffef 0000"), "line"},
        {"a float that is no hex", Changed("a 0 3f800000", "a 0 3f80zz00"), "damaged"},
        {"a step out of order", Changed("a 7 ", "a 0 "), "out of order"},
        {"an unknown line", Changed("seed ", "sed "), "damaged"},
        {"an unknown press", Changed("add-drone\n", "add-ammo\n"), "damaged"},
        {"a press phase unknown", Changed(" in launch", " during launch"), "damaged"},
        {"an unknown mission", Changed("mission 1 ", "mission 77 "), "damaged"},
        {"an unknown result", Changed("Accomplished", "Won"), "damaged"},
        {"a word too many", Changed("seed 18446744073709551610", "seed 18446744073709551610 x"),
         "damaged"},
        {"a line after the end", full + "a 9 0 0 0 0\n", "damaged"},
        {"a frame run of none", Changed("f 00000000 2", "f 00000000 0"), "damaged"},
        {"a frame longer than a second", Changed("f 00000000 2", "f 40000000 2"), "damaged"},
        {"a negative frame", Changed("f 00000000 2", "f bf800000 2"), "damaged"},
        {"a frame run past any sortie", Changed("f 00000000 2", "f 00000000 99999999999"),
         "damaged"},
        {"a binary blob", std::string("sortie-replay 2 1.2.3\n\0\xff\x01", 25), "damaged"},
    };
    for (const Case& c : cases) {
        // The header in most cases is intact and matches kVersion, so parsing gets past it and the
        // damage further down is what has to be noticed.
        const ReplayLoad load = ReplayFile::Parse(c.text, kVersion);
        EXPECT_FALSE(load.record) << c.what << " is refused";
        // Looks for a part of the message only, so wording may change around it, but a refusal for
        // some other reason still fails.
        EXPECT_NE(load.error.find(c.reason), std::string::npos)
            << c.what << ": the message says why, got '" << load.error << "'";
    }
}

TEST(ReplayFile, AMissingFileIsRefusedByName) {
    // The folder does not exist either, so the open itself fails. The message needs to contain the
    // file name, not the whole path.
    const ReplayLoad load = ReplayFile::Read("/nonexistent/x.replay", kVersion);
    EXPECT_FALSE(load.record);
    EXPECT_NE(load.error.find("x.replay"), std::string::npos) << load.error;
}

TEST(ReplayStore, NamesCountOnAndOnlyTheNewestFiftyStay) {
    engine::testing::TempDir dir;
    const ReplayStore store(dir.Path());
    // An empty folder starts the count at 1.
    EXPECT_EQ(store.NextPath("DevPolygon", "2027-01-01").filename(),
              "DevPolygon-2027-01-01-1.replay");
    // Neither file has the form of a recording's name. They must be left out of the count of fifty
    // and must survive the pruning.
    std::ofstream(dir.Path() / "notes.txt") << "kept";
    std::ofstream(dir.Path() / "odd-name.replay") << "not a recording's name";
    // The number runs on across scenes and days: i = 4 gives a DevPolygon recording numbered 5, i
    // = 5 a Column one numbered 6, and i = 54 the last, numbered 55.
    for (int i = 0; i < 55; ++i) {
        const auto path = store.NextPath(i % 2 == 0 ? "DevPolygon" : "Column",
                                         i < 30 ? "2027-01-01" : "2027-01-02");
        // The file must exist before the next round, because NextPath counts on from what is in
        // the folder. The temporary stream closes it before KeepNewest looks.
        std::ofstream(path) << i;
        // Pruning after each recording, as the folder fills, removes nothing up to the fiftieth
        // and then one file a round, five in all.
        store.KeepNewest();
    }
    int recordings = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        const std::string name = entry.path().filename().string();
        if (name == "notes.txt" || name == "odd-name.replay") {
            continue;
        }
        ++recordings;
    }
    EXPECT_EQ(recordings, 50);
    // Numbers 1 to 5 are gone, so 5 is the newest one removed and 6, checked next, the oldest one
    // kept; together they pin down the boundary.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "DevPolygon-2027-01-01-5.replay"))
        << "the oldest go";
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "Column-2027-01-01-6.replay"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "DevPolygon-2027-01-02-55.replay"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "notes.txt")) << "other files stay";
    // Fifty recordings are left, yet the next number is 56 and not 51: it follows the highest
    // number in use, so pruning does not lead to a name being given twice.
    EXPECT_EQ(store.NextPath("Column", "2027-01-02").filename(), "Column-2027-01-02-56.replay");
}

}  // namespace
}  // namespace game
