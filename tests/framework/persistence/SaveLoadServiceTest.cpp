/*
 * Runs the save/load service in a headless game and checks what it stores, which lines it writes
 * and when it refuses to save. A test builds a Game, adjusts settings, stored text or plan, and
 * then calls Boot, because the set-up reads them while the bootstrap is created. It then drives
 * pauses, game time or destruction and compares the stored text and console lines with its
 * expectations. The plan is shared both ways: tests fill in inputs, and the bootstrap hands back
 * pointers to the services it registered.
 */
#include "framework/persistence/SaveLoadService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/core/World.h"
#include "engine/platform/PrefsStore.h"
#include "framework/core/JsonExtensions.h"
#include "framework/core/NorixSettings.h"
#include "framework/core/SingleService.h"
#include "tests/framework/persistence/SaveLoadTestBootstrap.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FrameworkTestEngine.h"

namespace norix::persistencetest {
namespace {

// Differs from the zero record in all three fields, so a save made from an unloaded record shows
// in the stored text.
constexpr const char* kStored = R"({"Score":7,"PlayTime":1.5,"Tutorial":true})";

// One run of the game: a headless engine whose master settings switch on the preferences, the
// routine runner and the save/load service, and the test bootstrap once Boot is called.
struct Game {
    // Runs after the members below are built, so testEngine is usable here. A test may still
    // override these values before Boot.
    Game() {
        NorixSettings& norix = *testEngine->GetResources().Load<NorixSettings>("NorixSettings");
        norix.LoggerService = false;  // lines reach the console as they are written
        norix.PreferencesService = true;
        norix.CoroutineRunnerService = true;
        norix.SaveLoadService = true;
        settings = testEngine->GetResources().Load<SaveLoadSettings>("Norix/SaveLoadSettings");
    }

    // The bootstrap keeps a pointer to plan, so a Game must stay where it is. Callers read the
    // plan straight after this call without running a frame: unless an init task is held open, the
    // set-up is expected to finish inside AddComponent.
    void Boot() {
        bootstrapObject = &engine::GameObject::Create("Bootstrap");
        bootstrapObject->AddComponent<SaveLoadTestBootstrap>(plan);
    }
    // Writes straight into the engine's store, so it also works in runs where the preferences
    // service is switched off. Call it before Boot if the load is to find the text.
    void Store(const std::string& text) {
        testEngine->Prefs().SetString("ProgressData", text);
        testEngine->Prefs().Save();
    }
    std::string Stored(const std::string& key = "ProgressData") {
        return testEngine->Prefs().GetString(key);
    }
    // Needs Boot first. The reference cast throws std::bad_cast if another implementation is
    // registered.
    SaveLoadService<TestProgress>& SaveLoad() {
        return dynamic_cast<SaveLoadService<TestProgress>&>(
            *SingleService<ISaveLoadService<TestProgress>>::Instance());
    }

    void Pause(bool paused) { testEngine->SetPaused(paused); }
    void DestroyBootstrap() {
        engine::World::Current().Destroy(*bootstrapObject);
        testEngine.Frames(1);
    }
    // Frames of 0.1 s of game time.
    void RunSeconds(double seconds) {
        // The added half turns the truncating cast into rounding: 1.5 s gives 15.5, so 15 frames.
        testEngine.Frames(static_cast<int>(seconds * 10 + 0.5), 0.1f);
    }

    std::vector<std::string> Lines(bool errorsOnly = false) const {
        std::vector<std::string> lines;
        for (const auto& line : console.Lines()) {
            if (!errorsOnly || line.kind == engine::LogKind::Error) {
                lines.push_back(line.text);
            }
        }
        return lines;
    }
    std::vector<std::string> Errors() const { return Lines(true); }
    int CountStarting(std::string_view start) const {
        const std::vector<std::string> lines = Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
            // A backward search from position 0 can match at the start alone, which makes this a
            // prefix test.
            return line.rfind(start, 0) == 0;
        }));
    }

    testing::FrameworkTestEngine testEngine;
    // The same object the service reads, so a change made after Boot reaches the running service;
    // the auto-save test relies on that.
    SaveLoadSettings* settings = nullptr;
    BootstrapPlan plan;
    engine::testing::ConsoleCapture console;
    engine::GameObject* bootstrapObject = nullptr;
};

std::string Json(const TestProgress& progress) {
    return JsonExtensions::ToJson(progress);
}

TEST(SaveLoadService, FirstRunStoresTheZeroRecordAndListsOnlyParticipants) {
    Game game;
    game.settings->Debug = true;
    game.Boot();

    // Spelled out instead of built with Json, so a change of field names, order or number format
    // fails here.
    const std::string zero = R"({"Score":0,"PlayTime":0.0,"Tutorial":false})";
    EXPECT_EQ(game.Stored(), zero) << "the absent key now holds the all-zero record";
    EXPECT_EQ(game.SaveLoad().GetProgressData(), TestProgress{});
    // Services are registered as score, menu, play time, yet the count steps from 1 to 2: the menu
    // service in between took no place in the list.
    EXPECT_EQ(game.Lines(), (std::vector<std::string>{
                                "Load from DeviceStore '" + zero + "'",
                                "'ScoreService' added to 'Saved List'. Count list: '1'",
                                "'PlayTimeService' added to 'Saved List'. Count list: '2'",
                            }))
        << "the menu service takes no part and is passed over without a line";
    EXPECT_TRUE(game.plan.postAwakeRan);
}

TEST(SaveLoadService, ProgressDataIsTheRecordAsOfTheLastLoadOrSave) {
    Game game;
    game.Store(kStored);
    game.Boot();
    EXPECT_EQ(game.SaveLoad().GetProgressData(), (TestProgress{7, 1.5f, true}));

    game.plan.score->score = 9;
    EXPECT_EQ(game.SaveLoad().GetProgressData().Score, 7) << "newer state waits for a save";
    game.SaveLoad().SaveProgress(SaveType::Manual);
    // PlayTime falls from the loaded 1.5 to 0.0 because PlayTimeService writes its own playTime,
    // which starts at zero and is not filled from the loaded record.
    EXPECT_EQ(game.SaveLoad().GetProgressData(), (TestProgress{9, 0.0f, true}))
        << "participants write their own fields; Tutorial has no owner and stays";
    EXPECT_EQ(game.Stored(), Json({9, 0.0f, true}));
}

TEST(SaveLoadService, PauseSavesWithItsLineAndResumeWritesNothing) {
    Game game;
    game.settings->Debug = true;
    game.Boot();
    game.plan.score->score = 5;
    game.plan.playTime->playTime = 2.5f;
    game.console.Clear();

    game.Pause(true);
    const std::string saved = R"({"Score":5,"PlayTime":2.5,"Tutorial":false})";
    EXPECT_EQ(game.Lines(), (std::vector<std::string>{
                                "Save 'ScoreService'",
                                "Save 'PlayTimeService'",
                                "'Pause' Save in DeviceStore '" + saved + "'",
                            }));
    EXPECT_EQ(game.Stored(), saved);

    // With the score unchanged, a save on resume would write the same text and go unnoticed.
    game.plan.score->score = 6;
    game.console.Clear();
    game.Pause(false);
    EXPECT_TRUE(game.Lines().empty());
    EXPECT_EQ(game.Stored(), saved) << "a resume saves nothing";
}

TEST(SaveLoadService, SameParticipantTwiceIsUpdatedTwicePerSave) {
    Game game;
    game.settings->Debug = true;
    game.Boot();
    game.console.Clear();

    // Boot has listed this service already, so the list now holds score, play time and score
    // again, hence the count of 3.
    game.SaveLoad().AddToSavedList(*game.plan.score);
    game.SaveLoad().AddToSavedList(*game.plan.menu);
    EXPECT_EQ(game.Lines(),
              std::vector<std::string>{"'ScoreService' added to 'Saved List'. Count list: '3'"});

    game.SaveLoad().SaveProgress(SaveType::Manual);
    // The counter starts at zero, so exactly 2 also shows that the first-run store during Boot did
    // not call this participant.
    EXPECT_EQ(game.plan.score->updates, 2);
    EXPECT_EQ(game.CountStarting("Save 'ScoreService'"), 2);

    game.console.Clear();
    game.SaveLoad().RemoveFromSavedList(*game.plan.score);
    game.SaveLoad().RemoveFromSavedList(*game.plan.menu);
    EXPECT_EQ(game.Lines(), std::vector<std::string>{
                                "'ScoreService' removed from 'Saved List'. Count list: '2'"});
    game.SaveLoad().SaveProgress(SaveType::Manual);
    EXPECT_EQ(game.plan.score->updates, 3) << "one removal takes out one of the two";
}

TEST(SaveLoadService, AutoSaveComesOneIntervalAfterInitAndAChangeCountsFromTheNextWait) {
    Game game;
    game.settings->Debug = true;
    // The first save falls at 2.0 s and, with the change to 5 s made at 1.0 s, the second at 2.0 +
    // 5 = 7.0 s. The checks sit at least half a second away from either, so rounding in the sum of
    // 0.1 s steps cannot tip them.
    game.settings->AutoSaveTimer = 2;
    game.Boot();
    const auto autoSaves = [&] { return game.CountStarting("'Auto' Save in DeviceStore '"); };

    game.RunSeconds(1.0);
    EXPECT_EQ(autoSaves(), 0) << "no save at once";
    game.settings->AutoSaveTimer = 5;
    game.RunSeconds(1.5);  // 2.5 s
    EXPECT_EQ(autoSaves(), 1) << "the wait under way keeps its 2 s";
    // Were the old 2 s still in use, saves at 4.0 and 6.0 s would have brought the count to 3 by
    // now.
    game.RunSeconds(4.0);  // 6.5 s
    EXPECT_EQ(autoSaves(), 1);
    game.RunSeconds(1.0);  // 7.5 s
    EXPECT_EQ(autoSaves(), 2) << "the next wait is 5 s";
}

TEST(SaveLoadService, UnreadableStoredProgressIsKeptAsideAndTheSetUpGoesOn) {
    // The array and the null are valid JSON but no object with the record's fields; they are
    // treated like the cut-off and the bare text.
    for (const char* unreadable : {R"({"Score":)", "[1,2]", "null", "progress"}) {
        Game game;
        game.Store(unreadable);
        game.Boot();

        EXPECT_EQ(game.Errors(),
                  std::vector<std::string>{"Prefs key 'ProgressData' holds no valid json of "
                                           "'TestProgress'. Kept it under 'ProgressData.corrupt' "
                                           "and started from the default record"})
            << unreadable;
        EXPECT_EQ(game.Stored("ProgressData.corrupt"), unreadable);
        EXPECT_EQ(game.SaveLoad().GetProgressData(), TestProgress{});
        EXPECT_TRUE(game.plan.postAwakeRan) << "the set-up went on for '" << unreadable << "'";

        game.plan.score->score = 3;
        game.Pause(true);
        EXPECT_EQ(game.Stored(), Json({3, 0.0f, false}));
        EXPECT_EQ(game.Stored("ProgressData.corrupt"), unreadable) << "the copy survives saves";
    }
}

TEST(SaveLoadService, EachUnreadableRecordIsKeptUnderAKeyOfItsOwn) {
    struct Case {
        std::vector<std::string> keptBefore;  // suffixes of records kept aside by earlier runs
        const char* keptNow;
    };
    // The first free name wins, tried as .corrupt, .corrupt-2, .corrupt-3. In the last row
    // .corrupt-2 is taken but .corrupt is not, so the gap is filled.
    const Case cases[] = {
        {{}, "ProgressData.corrupt"},
        {{".corrupt"}, "ProgressData.corrupt-2"},
        {{".corrupt", ".corrupt-2"}, "ProgressData.corrupt-3"},
        {{".corrupt-2"}, "ProgressData.corrupt"},
    };
    for (const Case& c : cases) {
        Game game;
        for (const std::string& suffix : c.keptBefore) {
            // The text carries its suffix, so a copy that was overwritten or moved to another key
            // shows in the check below.
            game.testEngine->Prefs().SetString("ProgressData" + suffix, "earlier " + suffix);
        }
        game.Store("unreadable");
        game.Boot();
        game.Pause(true);
        EXPECT_EQ(game.Stored(c.keptNow), "unreadable") << c.keptNow;
        for (const std::string& suffix : c.keptBefore) {
            EXPECT_EQ(game.Stored("ProgressData" + suffix), "earlier " + suffix)
                << "an earlier copy is never overwritten";
        }
        EXPECT_EQ(game.Errors().size(), 1u);
        // The closing quote matters: without it, a name ending in .corrupt would also match a
        // message about .corrupt-2.
        EXPECT_NE(game.Errors().front().find(std::string("'") + c.keptNow + "'"), std::string::npos)
            << game.Errors().front();
    }
}

TEST(SaveLoadService, EmptyPrefsKeyIsReportedAndEverySaveRefused) {
    Game game;
    game.settings->PrefsKey = "";
    game.Boot();
    EXPECT_EQ(game.Errors(), (std::vector<std::string>{
                                 "'PrefsKey' cannot be null or empty. Correct the settings file "
                                 "'Norix/SaveLoadSettings'",
                                 "Save key cannot be null or empty",
                             }))
        << "the load's default save is refused; nothing is kept aside for no key";
    EXPECT_TRUE(game.plan.postAwakeRan);

    // Clearing first shows that the refusal is reported again for this save, while the settings
    // error is not.
    game.console.Clear();
    game.Pause(true);
    EXPECT_EQ(game.Errors(), std::vector<std::string>{"Save key cannot be null or empty"});
    EXPECT_FALSE(game.testEngine->Prefs().HasKey(".corrupt"));
}

TEST(SaveLoadService, MissingDependenciesAreReportedAndSavingDoesWhatItCan) {
    struct Case {
        bool preferences;
        bool runner;
        const char* missing;
        bool pauseSaves;
        bool autoSaves;
    };
    // Without preferences neither kind of save reaches the store. Without the runner the timed
    // saves are lost, but a pause still saves.
    for (const Case c : {Case{false, true, "IPreferencesService", false, false},
                         Case{true, false, "ICoroutineRunnerService", true, false}}) {
        Game game;
        NorixSettings& norix =
            *game.testEngine->GetResources().Load<NorixSettings>("NorixSettings");
        norix.PreferencesService = c.preferences;
        norix.CoroutineRunnerService = c.runner;
        game.settings->AutoSaveTimer = 1;
        game.Store(kStored);
        game.Boot();
        const std::vector<std::string> errors = game.Errors();
        ASSERT_EQ(errors.size(), 1u) << c.missing;
        EXPECT_EQ(
            errors[0].rfind("Project service '" + std::string(c.missing) + "' not registered. ", 0),
            0u)
            << errors[0];
        EXPECT_TRUE(game.plan.postAwakeRan) << c.missing;

        game.plan.score->score = 42;
        // Longer than the 1 s timer, so an auto-save would have written 42 by now.
        game.RunSeconds(1.5);
        EXPECT_EQ(game.Stored(), kStored) << "no auto-save without " << c.missing;
        game.Pause(true);
        EXPECT_EQ(game.Stored(), c.pauseSaves ? Json({42, 0.0f, true}) : std::string(kStored))
            << "pause without " << c.missing;
    }
}

// Nothing may be saved before the record is loaded: the all-zero record would replace it.
TEST(SaveLoadService, SavesOnlyOnceInitHasLoadedTheRecord) {
    enum class Event { Pause, Destroy, AutoSave };
    enum class Stage { InitPending, InitFailed, InitDone };
    struct Case {
        const char* name;
        Event event;
        Stage stage;
        bool updated;
    };
    // Pairs the three events with the three stages; updated is true just in the InitDone rows,
    // whatever the event.
    const Case cases[] = {
        {"pause, init pending", Event::Pause, Stage::InitPending, false},
        {"pause, init failed", Event::Pause, Stage::InitFailed, false},
        {"pause, init done", Event::Pause, Stage::InitDone, true},
        {"destroy, init pending", Event::Destroy, Stage::InitPending, false},
        {"destroy, init failed", Event::Destroy, Stage::InitFailed, false},
        {"destroy, init done", Event::Destroy, Stage::InitDone, true},
        {"auto-save, init pending", Event::AutoSave, Stage::InitPending, false},
        {"auto-save, init failed", Event::AutoSave, Stage::InitFailed, false},
        {"auto-save, init done", Event::AutoSave, Stage::InitDone, true},
    };
    for (const Case& c : cases) {
        Game game;
        game.settings->AutoSaveTimer = 1;
        game.Store(kStored);
        // The remote service before save/load waits for the network.
        const engine::TaskCompletionSource<> remote;
        // A valid task makes the bootstrap register the remote service ahead of save/load, whose
        // initialisation then waits for it. Set it before Boot, which reads the plan.
        game.plan.remoteInit = remote.GetTask();
        game.Boot();
        // Game services are registered without waiting for the initialisation, so plan.score is
        // set even in the pending rows.
        game.plan.score->score = 42;
        // InitPending matches neither branch, and its task stays open for the rest of the case.
        if (c.stage == Stage::InitFailed) {
            remote.SetException(std::make_exception_ptr(std::runtime_error("no network")));
        } else if (c.stage == Stage::InitDone) {
            remote.SetResult();
        }
        // No frame runs in between: completing the task must carry the set-up through to PostAwake
        // at once, and a failed task must end it before that.
        EXPECT_EQ(game.plan.postAwakeRan, c.stage == Stage::InitDone) << c.name;

        switch (c.event) {
            case Event::Pause:
                game.Pause(true);
                break;
            case Event::Destroy:
                game.DestroyBootstrap();
                break;
            case Event::AutoSave:
                game.RunSeconds(1.5);
                break;
        }
        // Tutorial still being true shows that the save built on the loaded record; the zero
        // record would have given false.
        EXPECT_EQ(game.Stored(), c.updated ? Json({42, 0.0f, true}) : std::string(kStored))
            << c.name;
    }
}

TEST(SaveLoadService, BootstrapSavesTheRecordToDiskWhenItIsDestroyed) {
    Game game;
    game.plan.callBasePostAwake = true;
    NorixSettings& norix = *game.testEngine->GetResources().Load<NorixSettings>("NorixSettings");
    norix.LoggerService = true;
    game.Boot();
    const std::vector<std::string> errors = game.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("[Error] Realize next loading logic in the 'PostAwake' in the "
                             "inherited from 'Bootstrap' class"),
              std::string::npos)
        << errors[0];

    // Set after Boot has stored the first-run record, so these values reach the disk only through
    // a later save.
    game.plan.score->score = 12;
    game.plan.playTime->playTime = 3.5f;
    game.testEngine.Frames(3);
    game.testEngine->Shutdown();

    // A second store opened on the same file after Shutdown reads what reached the disk, not what
    // the engine held in memory.
    const engine::PrefsStore reopened(game.testEngine.DataDir() / "prefs.sqlite3");
    TestProgress saved;
    ASSERT_TRUE(JsonExtensions::TryFromJson(reopened.GetString("ProgressData"), saved))
        << reopened.GetString("ProgressData");
    EXPECT_EQ(saved, (TestProgress{12, 3.5f, false}));
}

}  // namespace
}  // namespace norix::persistencetest
