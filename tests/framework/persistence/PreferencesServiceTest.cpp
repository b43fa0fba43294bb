/*
 * Checks a typed preferences service on top of the engine's key-value store: how each type is
 * stored, when it reaches the disk, and what comes back for absent, odd or unreadable values. A
 * load of an absent key saves its default and leaves the commit to the end of the frame, while an
 * explicit save commits at once and takes waiting defaults along. The fixture therefore offers two
 * views: the engine's store shows what has been set, and a second connection to the file shows
 * what has been committed. Tests that call the store directly bypass the service, to plant values
 * it would not write itself.
 */
#include "framework/persistence/PreferencesService.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/platform/PrefsStore.h"
#include "engine/scene/Resources.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FrameworkTestEngine.h"

namespace norix {
namespace {

enum class Colour { None = 0, Red = 1, Green = 2 };
// Gives the members the names that are stored as text, so these names are part of the saved
// format.
ENGINE_ENUM_NAMES(Colour, None, Red, Green)

// Colour after its member Red was renamed.
enum class RenamedColour { None = 0, Crimson = 1, Green = 2 };
// The numbers match those of Colour and only one name differs, so a failed match can only come
// from the name.
ENGINE_ENUM_NAMES(RenamedColour, None, Crimson, Green)

struct Record {
    int Level = 0;
    float Volume = 0.0f;
    std::string Name;
    bool Sound = false;

    // The order of the calls is the order of the fields in the stored JSON, which the tests
    // compare as exact text. Moving a line changes those strings.
    template <class V>
    void Reflect(V& v) {
        v("Level", Level);
        v("Volume", Volume);
        v("Name", Name);
        v("Sound", Sound);
    }
    // Compares field by field, floats exactly; the tests use values such as 0.5 that a float holds
    // without rounding.
    bool operator==(const Record&) const = default;
};

class PreferencesServiceTest : public ::testing::Test {
protected:
    // Changes the loaded settings asset in place. The service already exists by then, so this
    // works only because the service sees the same asset when it is called.
    void SetDebug(bool on) {
        engine::Resources::Current().Load<PreferencesSettings>("Norix/PreferencesSettings")->Debug =
            on;
    }

    // A second connection to the file: what it sees has been committed.
    engine::PrefsStore Disk() const {
        // Opened anew on each call. A test that wants to see a later commit through a fresh
        // connection calls this again.
        return engine::PrefsStore(_engine.DataDir() / "prefs.sqlite3");
    }

    // The end of a frame, where the main-thread queue runs.
    void EndFrame() { _engine->Step(1.0f / 60.0f); }

    // Only the texts, without the kinds, so a whole run of lines can be compared in one check with
    // its order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& line : _console.Lines()) {
            texts.push_back(line.text);
        }
        return texts;
    }

    // The order matters: the service refers to the engine's store, so the engine is built first
    // and destroyed last. The capture comes after both and misses their start-up lines.
    testing::FrameworkTestEngine _engine;
    PreferencesService _prefs{_engine->Prefs()};
    engine::testing::ConsoleCapture _console;
};

TEST_F(PreferencesServiceTest, FirstLoadStoresTheDefaultOnDiskAndLaterLoadsKeepIt) {
    EXPECT_EQ(_prefs.LoadInt("Lives", 5), 5);
    EXPECT_TRUE(_engine->Prefs().HasKey("Lives")) << "the default is stored by the first load";
    EXPECT_EQ(_prefs.LoadInt("Lives", 7), 5) << "only the first load's default counts";

    EXPECT_FLOAT_EQ(_prefs.LoadFloat("Volume", 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(_prefs.LoadFloat("Volume", 0.75f), 0.25f);
    EXPECT_EQ(_prefs.LoadString("Nick", "pilot"), "pilot");
    EXPECT_EQ(_prefs.LoadString("Nick", "other"), "pilot");
    EXPECT_TRUE(_prefs.LoadBool("Vibration", true));
    EXPECT_TRUE(_prefs.LoadBool("Vibration", false));
    EXPECT_EQ(_prefs.LoadEnum("Colour", Colour::Green), Colour::Green);
    EXPECT_EQ(_prefs.LoadEnum("Colour", Colour::Red), Colour::Green);
    const Record first{3, 0.5f, "a", true};
    EXPECT_EQ(_prefs.LoadJson("Record", first), first);
    EXPECT_EQ(_prefs.LoadJson("Record", Record{}), first);

    // The loads above only set the defaults; without this step the second connection could not be
    // expected to see them.
    EndFrame();
    const engine::PrefsStore disk = Disk();
    EXPECT_EQ(disk.GetInt("Lives", -1), 5) << "the defaults are committed by the frame's end";
    EXPECT_FLOAT_EQ(disk.GetFloat("Volume", -1.0f), 0.25f);
    EXPECT_EQ(disk.GetString("Nick"), "pilot");
    EXPECT_EQ(disk.GetInt("Vibration", -1), 1) << "booleans are stored as integers";
    EXPECT_EQ(disk.GetString("Colour"), "Green") << "enumerations are stored by name";
    EXPECT_EQ(disk.GetString("Record"), R"({"Level":3,"Volume":0.5,"Name":"a","Sound":true})")
        << "records are stored as the JSON of their fields";
    EXPECT_EQ(_console.Count(engine::LogKind::Error), 0);
}

TEST_F(PreferencesServiceTest, EverySaveIsCommittedBeforeItReturns) {
    _prefs.SaveInt("Int", -3);
    _prefs.SaveFloat("Float", 1.5f);
    _prefs.SaveString("String", "text");
    _prefs.SaveBool("Bool", true);
    _prefs.SaveEnum("Enum", Colour::Red);
    _prefs.SaveJson("Json", Record{1, 0.0f, "", false});

    // No frame is stepped before this, so whatever the second connection finds was committed by
    // the saves themselves.
    const engine::PrefsStore disk = Disk();
    EXPECT_EQ(disk.GetInt("Int"), -3);
    EXPECT_FLOAT_EQ(disk.GetFloat("Float"), 1.5f);
    EXPECT_EQ(disk.GetString("String"), "text");
    EXPECT_EQ(disk.GetInt("Bool"), 1);
    EXPECT_EQ(disk.GetString("Enum"), "Red");
    EXPECT_EQ(disk.GetString("Json"), R"({"Level":1,"Volume":0.0,"Name":"","Sound":false})");
}

TEST_F(PreferencesServiceTest, DefaultsStoredInOneFrameAreOneCommit) {
    // Commits are compared with this starting count, as the engine may have made some of its own
    // before the test.
    const std::size_t before = _engine->Prefs().Commits();
    for (int i = 0; i < 11; ++i) {
        _prefs.LoadInt("Default" + std::to_string(i), i);
    }
    _prefs.LoadBool("Vibration", true);
    _prefs.LoadEnum("Colour", Colour::Red);
    // Thirteen defaults of three types have been stored by now: eleven integers, a boolean and an
    // enumeration.
    EXPECT_EQ(_engine->Prefs().Commits(), before) << "no commit per default";
    EndFrame();
    EXPECT_EQ(_engine->Prefs().Commits(), before + 1) << "one commit for all of them";
    const engine::PrefsStore disk = Disk();
    EXPECT_EQ(disk.GetInt("Default10", -1), 10);
    EXPECT_EQ(disk.GetString("Colour"), "Red");
    EndFrame();
    EXPECT_EQ(_engine->Prefs().Commits(), before + 1) << "nothing is left to commit";
}

TEST_F(PreferencesServiceTest, ASaveCommitsTheWaitingDefaultsAlong) {
    _prefs.LoadInt("Lives", 3);
    // Taken after the load, so the count below covers the save alone: one commit for both keys,
    // not one for each.
    const std::size_t before = _engine->Prefs().Commits();
    _prefs.SaveString("Nick", "pilot");
    EXPECT_EQ(_engine->Prefs().Commits(), before + 1);
    EXPECT_EQ(Disk().GetInt("Lives", -1), 3) << "the save's commit took the default along";
    EndFrame();
    EXPECT_EQ(_engine->Prefs().Commits(), before + 1) << "and the frame's end has nothing to do";
}

TEST_F(PreferencesServiceTest, DefaultsOfAServiceGoneBeforeTheFrameEndsAreStillCommitted) {
    {
        // The inner block ends the service's life in the middle of a frame, while its default
        // still waits to be committed.
        PreferencesService brief(_engine->Prefs());
        brief.LoadFloat("Volume", 0.5f);
    }
    // Read before the frame ends, so it must have been the service's end that committed the value
    // and not the queued job.
    EXPECT_FLOAT_EQ(Disk().GetFloat("Volume", -1.0f), 0.5f);
    EndFrame();  // the gone service's waiting job must do nothing
    EXPECT_FLOAT_EQ(Disk().GetFloat("Volume", -1.0f), 0.5f);
}

TEST_F(PreferencesServiceTest, BooleansAreOneOrZeroAndOnlyOneReadsAsTrue) {
    _prefs.SaveBool("On", true);
    _prefs.SaveBool("Off", false);
    EXPECT_EQ(_engine->Prefs().GetInt("On", -1), 1);
    EXPECT_EQ(_engine->Prefs().GetInt("Off", -1), 0);

    struct Case {
        int stored;
        bool loaded;
    };
    // 2 and -1 would be true by the usual C++ conversion, but the load compares with 1, so both
    // read as false.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        _engine->Prefs().SetInt("Flag", c.stored);
        // The default passed in is the opposite of the expected answer, so a load that fell back
        // to it would fail the check.
        EXPECT_EQ(_prefs.LoadBool("Flag", !c.loaded), c.loaded) << "stored " << c.stored;
    }
}

TEST_F(PreferencesServiceTest, EnumerationsTravelByName) {
    _prefs.SaveEnum("Colour", Colour::Red);
    EXPECT_EQ(_engine->Prefs().GetString("Colour"), "Red");
    EXPECT_EQ(_prefs.LoadEnum("Colour", RenamedColour::Green), RenamedColour::Green)
        << "a renamed member no longer matches, so the default comes back";
    EXPECT_EQ(_engine->Prefs().GetString("Colour"), "Red") << "and the store is left alone";

    // No member has the value 7. The number is stored as text, and the load below turns that text
    // back into the same value.
    _prefs.SaveEnum("Colour", static_cast<Colour>(7));
    EXPECT_EQ(_engine->Prefs().GetString("Colour"), "7") << "a value without a name as its number";
    EXPECT_EQ(_prefs.LoadEnum("Colour", Colour::None), static_cast<Colour>(7));

    struct Case {
        const char* stored;
        Colour loaded;
    };
    // A load accepts an exact name or a number, so "Green" and "2" both give Green. Names are
    // case-sensitive: "green" matches nothing and gives the default None, as does empty text.
    for (const Case c : {Case{"Green", Colour::Green}, Case{"2", Colour::Green},
                         Case{"green", Colour::None}, Case{"", Colour::None}}) {
        _engine->Prefs().SetString("Stored", c.stored);
        EXPECT_EQ(_prefs.LoadEnum("Stored", Colour::None), c.loaded)
            << "stored '" << c.stored << "'";
    }
}

TEST_F(PreferencesServiceTest, RecordsKeepZeroForAbsentFieldsAndUnreadableTextIsTold) {
    _engine->Prefs().SetString("Record", R"({"Level":4})");
    // The passed default counts only when the key is absent. Here the key exists, so Level is 4
    // and the other fields are zero, not the 1.0, "x" and true of the default.
    EXPECT_EQ(_prefs.LoadJson("Record", Record{9, 1.0f, "x", true}), (Record{4, 0.0f, "", false}));

    // Text cut off in the middle, valid JSON that is not an object, text that is no JSON, and no
    // text at all: all four count as unreadable.
    for (const char* unreadable : {"{\"Level\":", "[1,2]", "plain text", ""}) {
        _engine->Prefs().SetString("Record", unreadable);
        // Starts with values in every field, so the comparison below proves that a failed load
        // overwrites the record instead of leaving old data in it.
        Record data{1, 1.0f, "old", true};
        std::string stored;
        EXPECT_FALSE(_prefs.TryLoadJson("Record", Record{}, data, &stored)) << unreadable;
        EXPECT_EQ(data, Record{}) << unreadable;
        EXPECT_EQ(stored, unreadable);
        // The default here has Level 2, so a result of zero shows that it is not used for a key
        // that exists but cannot be read.
        EXPECT_EQ(_prefs.LoadJson("Record", Record{2, 0.0f, "", false}), Record{})
            << "LoadJson gives the zero record for '" << unreadable << "'";
        EXPECT_EQ(_engine->Prefs().GetString("Record"), unreadable) << "and rewrites nothing";
    }
}

TEST_F(PreferencesServiceTest, EmptyKeyIsRefusedAndLoadsAnswerTheStoresEmptyValue) {
    const std::vector<std::function<void()>> saves = {
        [&] { _prefs.SaveInt("", 1); },
        [&] { _prefs.SaveFloat("", 1.0f); },
        [&] { _prefs.SaveString("", "x"); },
        [&] { _prefs.SaveBool("", true); },
        [&] { _prefs.SaveEnum("", Colour::Red); },
        [&] {
            _prefs.SaveJson("", Record{1, 0.0f, "", false});
        },
    };
    for (std::size_t i = 0; i < saves.size(); ++i) {
        // Cleared before each save, so the single expected message belongs to that save.
        _console.Clear();
        saves[i]();
        EXPECT_EQ(Texts(), std::vector<std::string>{"Save key cannot be null or empty"})
            << "save #" << i;
        EXPECT_EQ(_console.Count(engine::LogKind::Error), 1);
        EXPECT_FALSE(_engine->Prefs().HasKey("")) << "save #" << i;
    }

    _console.Clear();
    // An empty key is never found, so the load tries to save the default 5, is refused, and then
    // reads the store, which answers 0. The passed default is lost on the way.
    EXPECT_EQ(_prefs.LoadInt("", 5), 0);
    EXPECT_FLOAT_EQ(_prefs.LoadFloat("", 5.0f), 0.0f);
    EXPECT_EQ(_prefs.LoadString("", "x"), "");
    EXPECT_FALSE(_prefs.LoadBool("", true));
    EXPECT_EQ(_prefs.LoadEnum("", Colour::Green), Colour::Green)
        << "empty text names no member, so the default";
    EXPECT_EQ(_prefs.LoadJson("", Record{1, 0.0f, "", false}), Record{});
    // Six loads with one refused save each; the capture was cleared after the saves above, so
    // their errors are not in the count.
    EXPECT_EQ(_console.Count(engine::LogKind::Error), 6) << "each load's default save is refused";
    EXPECT_FALSE(Disk().HasKey(""));
}

TEST_F(PreferencesServiceTest, DebugLinesNameKeyAndValue) {
    SetDebug(true);
    EXPECT_FALSE(_prefs.HasKey("Missing"));
    // A load of an absent key writes three lines: not found, the save of the default, then the
    // load. A load of a key that exists writes two, and a save one.
    _prefs.LoadInt("Lives", 5);
    _prefs.SaveBool("Sound", true);
    _prefs.LoadBool("Sound", false);
    _prefs.SaveFloat("Volume", 0.5f);
    _prefs.SaveString("Nick", "ace");
    _prefs.SaveEnum("Colour", Colour::Red);
    // The store holds "Red", which this enumeration does not have. The load line therefore shows
    // the default None that is returned, not the stored text.
    _prefs.LoadEnum("Colour", RenamedColour::None);
    // Set directly on the store, so no save line appears for it in the expected list.
    _engine->Prefs().SetString("Broken", "{oops");
    // The load line shows the text as it was stored, even though it cannot be read as a record.
    _prefs.LoadJson("Broken", Record{});
    _prefs.SaveJson("Record", Record{1, 0.0f, "", false});

    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "Prefs key 'Missing' not found",
                           "Prefs key 'Lives' not found",
                           "Save int prefs. Key 'Lives', value '5'",
                           "Load int prefs. Key 'Lives', value '5'",
                           "Save bool prefs. Key 'Sound', value 'True'",
                           "Prefs key 'Sound' found",
                           "Load bool prefs. Key 'Sound', value 'True'",
                           "Save float prefs. Key 'Volume', value '0.5'",
                           "Save string prefs. Key 'Nick', value 'ace'",
                           "Save enum prefs. Key 'Colour', value 'Red'",
                           "Prefs key 'Colour' found",
                           "Load enum prefs. Key 'Colour', value 'None'",
                           "Prefs key 'Broken' found",
                           "Load json prefs. Key 'Broken', value '{oops'",
                           "Save json prefs. Key 'Record', value "
                           "'{\"Level\":1,\"Volume\":0.0,\"Name\":\"\",\"Sound\":false}'",
                       }));

    _console.Clear();
    SetDebug(false);
    // A new key, so this load would write all three lines if the switch were still on.
    _prefs.LoadInt("Other", 1);
    _prefs.SaveString("Nick", "ace");
    EXPECT_TRUE(_console.Lines().empty()) << "the switch off silences every debug line";
}

}  // namespace
}  // namespace norix
