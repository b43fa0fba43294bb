/*
 * Checks how the analytics service activates its sink, which events, ad revenue and logged
 * exceptions it passes on, and what it refuses. Settings are changed first, since the container's
 * Setup activates the sink with them; a test then calls the service or the container and reads
 * back the lines the sink recorded. Those lines pile up within one engine, so tests compare counts
 * before and after, take the last line or check the whole sequence. Tests that loop over set-ups
 * build a new engine for each case instead of using the fixture.
 */
#include "framework/sdk/AppMetricaService.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Console.h"
#include "engine/scene/Resources.h"
#include "engine/sdk/AnalyticsIds.h"
#include "engine/sdk/AnalyticsSink.h"
#include "tests/framework/sdk/SdkServicesTestSupport.h"
#include "tests/support/FrameworkTestEngine.h"

namespace norix::sdktest {

// Named like a game record, so the event takes its name.
struct StartMissionData {
    std::string MissionId;
    int Attempt = 0;

    // The names and order given here are the ones the expected JSON texts below spell out.
    template <class V>
    void Reflect(V& v) {
        v("MissionId", MissionId);
        v("Attempt", Attempt);
    }
};

namespace {

// Has to equal the asset's value, because the activation test leaves the key as loaded. The log
// test searches the written output for it.
constexpr const char* kTestKey = "fw-test-key-5521";  // the test asset's ApiKey

class AppMetricaServiceTest : public ::testing::Test {
protected:
    // Resources::Current() needs a running engine. Members are initialised in the order they are
    // declared, so _engine is ready before _settings is bound.
    AppMetricaServiceTest()
        : _settings(
              *engine::Resources::Current().Load<AppMetricaSettings>("Norix/AppMetricaSettings")) {}

    // Kept apart from the constructor so that a test can change _settings before the sink is
    // activated.
    IAppMetricaService& Boot() {
        _container.Setup();
        return _container.Metrics();
    }

    testing::FrameworkTestEngine _engine;
    AppMetricaSettings& _settings;
    SdkTestContainer _container{*_engine};
    // Declared last, so it starts capturing after the container is built but before Boot runs the
    // set-up.
    engine::testing::ConsoleCapture _console;
};

TEST_F(AppMetricaServiceTest, ActivatesTheSinkWithItsSettings) {
    _settings.SessionTimeout = 25;
    _settings.LocationTracking = true;
    _settings.DataSendingEnabled = false;
    _settings.CrashReporting = false;
    Boot();
    const engine::sdk::AnalyticsSink& sink = Sdk().Analytics();
    ASSERT_TRUE(sink.IsActivated());
    const engine::sdk::AnalyticsActivation& activation = sink.Activation();
    EXPECT_EQ(activation.apiKey, kTestKey);
    EXPECT_FALSE(activation.crashReporting);
    EXPECT_EQ(activation.sessionTimeoutSeconds, 25);
    EXPECT_TRUE(activation.locationTracking);
    // This flag and the next are not set above, so the values expected here come from the settings
    // asset.
    EXPECT_FALSE(activation.logs);
    EXPECT_FALSE(activation.firstActivationAsUpdate);
    EXPECT_FALSE(activation.dataSendingEnabled);
    EXPECT_TRUE(Errors(_console).empty());
}

TEST(AppMetricaService, EveryLineCarriesTheInstallIdMadeOnceAndKeptInThePreferences) {
    struct Case {
        const char* stored;  // nullptr: the key is absent
        bool kept;
    };
    // An id of 32 lowercase hex digits is kept. Other text, including the same digits with capital
    // letters, is replaced by a new id, just as an absent key is.
    const Case cases[] = {
        {nullptr, false},
        {"0123456789abcdef0123456789abcdef", true},
        {"not-an-id", false},
        {"0123456789ABCDEF0123456789ABCDEF", false},
    };
    for (const Case& c : cases) {
        testing::FrameworkTestEngine engine;
        engine::PrefsStore& prefs = engine->Prefs();
        if (c.stored != nullptr) {
            prefs.SetString("AppMetrica_InstallId", c.stored);
        }
        SdkTestContainer container{*engine};
        container.Setup();
        container.Metrics().SendEvent("Tick", R"({"n":1})");
        const std::string id = Sdk().Analytics().Activation().installId;
        const std::string label = c.stored != nullptr ? c.stored : "(none)";
        EXPECT_TRUE(engine::sdk::IsAnalyticsId(id)) << label;
        // Compares two booleans: whether the id equals the stored text must agree with kept. For
        // the absent key the comparison is with an empty string, which no valid id equals, so it
        // gives the expected false.
        EXPECT_EQ(id == (c.stored != nullptr ? c.stored : ""), c.kept) << label;
        EXPECT_EQ(prefs.GetString("AppMetrica_InstallId"), id) << "stored for the next run";
        const auto lines = AnalyticsLines("event");
        ASSERT_EQ(lines.size(), 1u) << label;
        EXPECT_EQ(lines[0]["install"], id) << label;
        EXPECT_FALSE(lines[0]["version"].get<std::string>().empty());
        // Pins the platform name, so this test passes on Linux builds only.
        EXPECT_EQ(lines[0]["platform"], "Linux");
    }
}

TEST_F(AppMetricaServiceTest, RefusesEventsWithoutANameOrAJsonObjectPayload) {
    _settings.Debug = true;
    IAppMetricaService& metrics = Boot();
    struct Case {
        std::string name;
        std::string json;
        std::string line;  // the one line written
        bool sent;
    };
    // The name is checked before the payload. "{}" is refused while "{ }" is sent, so the refusal
    // goes by the exact text and not by the object having no members.
    const Case cases[] = {
        {"", R"({"a":1})", "Canceling sending an event. Name '' is null", false},
        {"Event", "", "Canceling sending an event. Json '' is null", false},
        {"Event", "{}", "Canceling sending an event. Json '{}' is not valid", false},
        {"Event", "[1,2]", "Canceling sending an event. Json '[1,2]' is not valid", false},
        {"Event", R"("text")", R"(Canceling sending an event. Json '"text"' is not valid)", false},
        {"Event", R"({"a":1})", R"(Send event 'Event', json '{"a":1}')", true},
        {"Event", "{ }", "Send event 'Event', json '{ }'", true},
    };
    for (const Case& c : cases) {
        _console.Clear();
        // Earlier cases have left their events in the same sink, so the check is on the
        // difference.
        const std::size_t before = AnalyticsLines("event").size();
        metrics.SendEvent(c.name, c.json);
        EXPECT_EQ(Texts(_console), Lines{c.line}) << "'" << c.name << "' '" << c.json << "'";
        EXPECT_EQ(Errors(_console).size(), c.sent ? 0u : 1u) << c.json;
        EXPECT_EQ(AnalyticsLines("event").size(), before + (c.sent ? 1 : 0)) << c.json;
    }
}

TEST_F(AppMetricaServiceTest, ARecordIsSentAsTheJsonOfItsFieldsNamedAfterItsType) {
    IAppMetricaService& metrics = Boot();
    // With no name given, the event takes the bare type name, without its namespaces; the second
    // call overrides it.
    metrics.SendEvent(StartMissionData{"DevPolygon", 2}, "");
    metrics.SendEvent(StartMissionData{"Mission1", 1}, "Renamed");
    EXPECT_EQ(AnalyticsEvents(),
              (Lines{R"(StartMissionData {"MissionId":"DevPolygon","Attempt":2})",
                     R"(Renamed {"MissionId":"Mission1","Attempt":1})"}));
}

TEST_F(AppMetricaServiceTest, AFirstEventGoesOutOnceAndARefusedOneIsTriedAgain) {
    _settings.Debug = true;
    IAppMetricaService& metrics = Boot();
    engine::PrefsStore& prefs = _engine->Prefs();

    metrics.SendFirstEvent("Tutorial", R"({"Step":1})", "Done");
    // The key is made of the prefix, the event name and the caller's key, joined by underscores.
    // The default of -1 tells an absent key from a stored 0.
    EXPECT_EQ(prefs.GetInt("AppMetrica_Tutorial_Done", -1), 1) << "marked as a stored true";
    _console.Clear();
    metrics.SendFirstEvent("Tutorial", R"({"Step":2})", "Done");
    EXPECT_EQ(Texts(_console),
              Lines{"Canceling sending an first event. Event has already been sent previously. "
                    "Prefs key 'AppMetrica_Tutorial_Done'"});
    // Same event name but another key, so it has a mark of its own and goes out.
    metrics.SendFirstEvent("Tutorial", R"({"Step":3})", "Other");

    // The payload check refuses "{}", and the mark is written only for an event that went out. The
    // next call with the same name and key can therefore still succeed.
    metrics.SendFirstEvent("Install", "{}", "First");
    EXPECT_FALSE(prefs.HasKey("AppMetrica_Install_First")) << "a refused event leaves no mark";
    metrics.SendFirstEvent("Install", R"({"Store":"local"})", "First");
    EXPECT_TRUE(prefs.HasKey("AppMetrica_Install_First"));

    metrics.SendFirstEvent(StartMissionData{"Mission2", 1}, "Once");
    metrics.SendFirstEvent(StartMissionData{"Mission2", 2}, "Once");
    EXPECT_EQ(prefs.GetInt("AppMetrica_StartMissionData_Once", -1), 1);

    // Seven calls leave four events: Step 2, the refused Install and Attempt 2 are missing.
    EXPECT_EQ(
        AnalyticsEvents(),
        (Lines{R"(Tutorial {"Step":1})", R"(Tutorial {"Step":3})", R"(Install {"Store":"local"})",
               R"(StartMissionData {"MissionId":"Mission2","Attempt":1})"}));
}

TEST_F(AppMetricaServiceTest, AdRevenueTakesTheSinksAdTypeOfTheSameNameOrItsCatchAll) {
    IAppMetricaService& metrics = Boot();
    struct Case {
        const char* adType;
        const char* recorded;
    };
    // The match is exact and case-sensitive: "banner" falls to Other although "Banner" is known,
    // and so does AppReturn, which has no counterpart in the sink.
    const Case cases[] = {
        {"Banner", "Banner"},     {"Interstitial", "Interstitial"},
        {"Rewarded", "Rewarded"}, {"AppReturn", "Other"},
        {"banner", "Other"},      {"", "Other"},
    };
    for (const Case& c : cases) {
        CasAdRevenueData data;
        data.Currency = "USD";
        data.AdType = c.adType;
        data.AdNetwork = "house";
        data.Revenue = 0.0025;
        // Small enough to be written with an exponent; the text expected below is "1E-05".
        data.Cpm = 0.00001;
        data.PriceAccuracy = "Bid";
        data.CreativeIdentifier = "night-raid";
        data.Identifier = "test.Banner";
        data.ImpressionDepth = 12;
        data.LifetimeRevenue = 2.25;
        data.SourceAd = "EndMission";
        metrics.SendAdRevenue(data);
        const auto lines = AnalyticsLines("adRevenue");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back()["payload"]["adType"], c.recorded) << "'" << c.adType << "'";
    }
    // A copy of the last case's payload, so it stays valid after the temporary list of lines is
    // gone.
    const auto last = AnalyticsLines("adRevenue").back()["payload"];
    // Comparing the dumped text pins the member order as well as the mapping: Identifier becomes
    // adUnitId, SourceAd placementName and PriceAccuracy precision. Fields without a place of
    // their own go into the inner payload as strings, so the depth 12 appears as "12".
    EXPECT_EQ(last.dump(),
              R"({"revenue":0.0025,"currency":"USD","adType":"Other","adNetwork":"house",)"
              R"("adUnitId":"test.Banner","adUnitName":null,"placementId":null,)"
              R"("placementName":"EndMission","precision":"Bid","payload":{"Cpm":"1E-05",)"
              R"("CreativeIdentifier":"night-raid","ImpressionDepth":"12",)"
              R"("LifetimeRevenue":"2.25"}})");
    EXPECT_TRUE(Errors(_console).empty()) << "no checks are made on the record";
}

TEST_F(AppMetricaServiceTest, ForwardsExceptionsFromTheLogOnlyWithCrashReporting) {
    IAppMetricaService& metrics = Boot();
    // The test needs the set-up done by Boot, not the service it returns. Crash reporting is left
    // as the asset has it.
    static_cast<void>(metrics);
    engine::Console::Exception("Null reference in the drone", "at StrikeDrone.FixedUpdate");
    engine::Console::Error("An error line");
    engine::Console::Warning("A warning line");
    engine::Console::Info("A plain line");
    std::thread worker([] { engine::Console::Exception("Worker failed", "at Upload"); });
    // Joining first makes the count below certain: the worker has logged its exception by then, so
    // a missing line means it is waiting and not that the thread is late.
    worker.join();
    auto errors = AnalyticsLines("error");
    ASSERT_EQ(errors.size(), 1u) << "a worker's exception waits for the main thread";
    Frames(*_engine, 1);
    errors = AnalyticsLines("error");
    ASSERT_EQ(errors.size(), 2u) << "exceptions only";
    EXPECT_EQ(errors[0]["name"], "Null reference in the drone");
    EXPECT_EQ(errors[0]["payload"]["stackTrace"], "at StrikeDrone.FixedUpdate");
    EXPECT_EQ(errors[1]["name"], "Worker failed");

    _container.Destroy();
    engine::Console::Exception("After the end", "");
    // Runs a frame so that an exception still queued for the main thread would show up before the
    // count.
    Frames(*_engine, 1);
    EXPECT_EQ(AnalyticsLines("error").size(), 2u) << "Destroy detached the handler";
}

TEST(AppMetricaService, WithCrashReportingOffTheLogIsNeitherWatchedNorForwarded) {
    testing::FrameworkTestEngine engine;
    engine::Resources::Current()
        .Load<AppMetricaSettings>("Norix/AppMetricaSettings")
        ->CrashReporting = false;
    // Taken before the container exists, because the engine may have listeners of its own. The
    // count must be the same after Setup and again after Destroy.
    const std::size_t listeners = engine::Console::OnMessage().SubscriberCount();
    SdkTestContainer container(*engine);
    container.Setup();
    EXPECT_EQ(engine::Console::OnMessage().SubscriberCount(), listeners);
    engine::Console::Exception("Not forwarded", "at Nowhere");
    EXPECT_TRUE(AnalyticsLines("error").empty());
    container.Destroy();
    EXPECT_EQ(engine::Console::OnMessage().SubscriberCount(), listeners);
}

TEST_F(AppMetricaServiceTest, PausesAndResumesTheSessionWithTheApplication) {
    Boot();
    _container.Pause(true);
    EXPECT_TRUE(Sdk().Analytics().IsSessionPaused());
    _container.Pause(false);
    EXPECT_FALSE(Sdk().Analytics().IsSessionPaused());
    Lines sessions;
    for (const auto& line : AnalyticsLines("session")) {
        sessions.push_back(line["name"].get<std::string>());
    }
    // The "start" entry comes from the activation during Boot, before the first pause.
    EXPECT_EQ(sessions, (Lines{"start", "pause", "resume"}));
}

TEST(AppMetricaService, ChecksItsKeysAndNeverWritesTheApiKeyToALogLine) {
    struct Case {
        const char* prefsKey;
        const char* apiKey;
        Lines errors;
    };
    const Case cases[] = {
        {"AppMetrica", kTestKey, {}},
        {"",
         kTestKey,
         {"'PrefsKey' cannot be null or empty. Correct the settings file "
          "'Norix/AppMetricaSettings'"}},
        {"AppMetrica",
         "",
         {"'ApiKey' cannot be null or empty. Correct the settings file "
          "'Norix/AppMetricaSettings'"}},
    };
    for (const Case& c : cases) {
        testing::FrameworkTestEngine engine;
        AppMetricaSettings& settings =
            *engine::Resources::Current().Load<AppMetricaSettings>("Norix/AppMetricaSettings");
        settings.PrefsKey = c.prefsKey;
        settings.ApiKey = c.apiKey;
        settings.Debug = true;
        // Debug and Logs are both on to get the most output, which gives the searches for the key
        // more to look through.
        settings.Logs = true;
        // Built before the container, so the lines written during Setup are captured too.
        engine::testing::ConsoleCapture console;
        SdkTestContainer container(*engine);
        container.Setup();
        container.Metrics().SendEvent("Event", R"({"a":1})");
        container.Metrics().SendFirstEvent("Event", R"({"a":2})", "Key");
        // Errors does not count this exception: the first case logs it as well and still expects
        // an empty list.
        engine::Console::Exception("Boom", "at Here");
        container.Pause(true);
        container.Pause(false);
        container.Destroy();

        EXPECT_EQ(Errors(console), c.errors) << "'" << c.prefsKey << "' '" << c.apiKey << "'";
        EXPECT_TRUE(console.Contains("Register AppMetrica"));
        EXPECT_FALSE(console.Contains(kTestKey)) << "the key stays out of the log";
        const std::string file = engine::testing::ReadText(Sdk().Analytics().EventsFile());
        // Guards the search that follows, which would also pass on an empty file.
        EXPECT_FALSE(file.empty());
        EXPECT_EQ(file.find(kTestKey), std::string::npos) << "and out of the analytics file";
    }
}

}  // namespace
}  // namespace norix::sdktest
