/*
 * Checks how analytics reports become JSON lines in a file and how those lines are uploaded.
 * Activation opens a session and writes its first line; from then on events, ad revenue, errors,
 * pauses and resumes each append a line, while earlier reports are dropped. The upload tests run a
 * local HTTP server, let the sink post its file in batches, and compare what the server accepted
 * with what the file holds. That file is the common reference: it outlives a sink, so a new one
 * over the same folder carries on with unsent lines.
 */
#include "engine/sdk/AnalyticsSink.h"

#include <gtest/gtest.h>

#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/sdk/AnalyticsIds.h"
#include "engine/sdk/SdkModule.h"
#include "tests/engine/sdk/SdkTestSupport.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TestEngine.h"

namespace engine::sdk {
namespace {

using engine::testing::ConsoleCapture;
using engine::testing::LocalServer;
using engine::testing::ReadLines;
using engine::testing::ReadText;
using engine::testing::RunUntilCompleted;
using engine::testing::TestEngine;

// Uploads carry this text in a request header, and the last test searches the console, the log
// file and the events file for it, so it must not resemble ordinary output.
constexpr const char* kKey = "k3y-5ecret-0042";

// Leaves the session timeout at its default; tests that depend on another value set it on the
// returned object.
AnalyticsActivation Activation(bool logs = false) {
    AnalyticsActivation activation;
    activation.apiKey = kKey;
    activation.logs = logs;
    activation.installId = "00112233445566778899aabbccddeeff";
    activation.appVersion = "1.4.2";
    activation.platform = "Linux";
    return activation;
}

// The ordered JSON type keeps keys in file order, which the key order check needs. A malformed
// line throws and thereby fails the test.
std::vector<nlohmann::ordered_json> ReadObjects(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> objects;
    for (const std::string& line : ReadLines(file)) {
        objects.push_back(nlohmann::ordered_json::parse(line));
    }
    return objects;
}

TEST(AnalyticsSink, RecordsEachReportAsOneJsonObjectLine) {
    TestEngine engine;
    AnalyticsSink sink(engine.DataDir() / "analytics", AnalyticsConfig{});
    sink.Activate(Activation());
    sink.ReportEvent("StartMissionData", R"({"MissionId":"DevPolygon","Attempt":2})");
    AnalyticsAdRevenue revenue;
    revenue.revenue = 0.0;
    revenue.currency = "USD";
    revenue.adType = AnalyticsAdType::Rewarded;
    revenue.adNetwork = "house";
    revenue.adUnitId = "sortie.Rewarded";
    revenue.placementName = "AddDroneAdsBtn";
    revenue.precision = "Undisclosed";
    // An ordered list of pairs whose values are texts; numbers such as "3" stay strings in the
    // file.
    revenue.payload = {{"Cpm", "0"}, {"ImpressionDepth", "3"}};
    sink.ReportAdRevenue(revenue);
    sink.ReportError("NullReferenceException: drone", "at Drone.Fly()");
    sink.PauseSession();
    sink.ResumeSession();

    const auto lines = ReadObjects(sink.EventsFile());
    // Five calls after the activation, plus the "session start" line that Activate writes itself.
    // The assertion is fatal because the indexes below depend on it.
    ASSERT_EQ(lines.size(), 6u);
    struct Expected {
        const char* kind;
        const char* name;
    };
    // The name depends on the kind: an ad revenue line is named after its ad type, and an error
    // line after its message, with the stack trace going into the payload.
    const Expected expected[] = {
        {"session", "start"},      {"event", "StartMissionData"},
        {"adRevenue", "Rewarded"}, {"error", "NullReferenceException: drone"},
        {"session", "pause"},      {"session", "resume"}};
    EXPECT_TRUE(IsAnalyticsId(sink.SessionId()));
    // The first pattern wants a literal Z for UTC, the second a numeric offset such as +02:00;
    // both require exactly three digits of milliseconds.
    const std::regex utc(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)");
    const std::regex local(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}[+-]\d{2}:\d{2})");
    std::set<std::string> ids;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& line = lines[i];
        std::vector<std::string> keys;
        for (auto it = line.begin(); it != line.end(); ++it) {
            keys.push_back(it.key());
        }
        EXPECT_EQ(keys,
                  (std::vector<std::string>{"id", "time", "localTime", "install", "session",
                                            "version", "platform", "kind", "name", "payload"}))
            << "line " << i;
        EXPECT_TRUE(IsAnalyticsId(line["id"].get<std::string>())) << line["id"];
        ids.insert(line["id"].get<std::string>());
        EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), utc)) << line["time"];
        EXPECT_TRUE(std::regex_match(line["localTime"].get<std::string>(), local))
            << line["localTime"];
        // "YYYY-MM-DDTHH:MM:SS." takes 20 characters, so the milliseconds are at positions 20 to
        // 22. A time zone offset in whole minutes cannot change them, so a difference would mean
        // that the clock was read twice.
        EXPECT_EQ(line["time"].get<std::string>().substr(20, 3),
                  line["localTime"].get<std::string>().substr(20, 3))
            << "one instant: the same milliseconds";
        EXPECT_EQ(line["install"], "00112233445566778899aabbccddeeff");
        EXPECT_EQ(line["version"], "1.4.2");
        EXPECT_EQ(line["platform"], "Linux");
        EXPECT_EQ(line["session"], sink.SessionId()) << "one session throughout";
        EXPECT_EQ(line["kind"], expected[i].kind) << "line " << i;
        EXPECT_EQ(line["name"], expected[i].name) << "line " << i;
    }
    EXPECT_EQ(lines[1]["payload"],
              nlohmann::ordered_json::parse(R"({"MissionId":"DevPolygon","Attempt":2})"))
        << "an event's payload is kept as the object it was";
    const auto& ad = lines[2]["payload"];
    EXPECT_EQ(ad["currency"], "USD");
    EXPECT_EQ(ad["adType"], "Rewarded");
    EXPECT_EQ(ad["adNetwork"], "house");
    EXPECT_EQ(ad["adUnitId"], "sortie.Rewarded");
    EXPECT_TRUE(ad["adUnitName"].is_null()) << "fields given as none stay null";
    EXPECT_TRUE(ad["placementId"].is_null());
    EXPECT_EQ(ad["placementName"], "AddDroneAdsBtn");
    EXPECT_EQ(ad["precision"], "Undisclosed");
    EXPECT_EQ(ad["payload"].dump(), R"({"Cpm":"0","ImpressionDepth":"3"})") << "pairs in order";
    EXPECT_EQ(lines[3]["payload"]["stackTrace"], "at Drone.Fly()");
    // The default timeout in seconds, as the activation did not set one.
    EXPECT_EQ(lines[0]["payload"]["sessionTimeout"], 10);
    // A set drops duplicates, so equal sizes mean that no id was repeated.
    EXPECT_EQ(ids.size(), lines.size()) << "every line has an id of its own";
}

TEST(AnalyticsSink, KeepsAPayloadThatIsNotJsonAsText) {
    TestEngine engine;
    AnalyticsSink sink(engine.DataDir() / "analytics", AnalyticsConfig{});
    sink.Activate(Activation());
    sink.ReportEvent("Broken", "{not json}");
    const auto lines = ReadObjects(sink.EventsFile());
    ASSERT_EQ(lines.size(), 2u);
    // The text becomes a JSON string, so the line as a whole still parses.
    EXPECT_EQ(lines[1]["payload"], "{not json}");
}

TEST(AnalyticsSink, EveryLineIsCompactJsonWhateverItsNamesAndTextsHold) {
    TestEngine engine;
    AnalyticsSink sink(engine.DataDir() / "analytics", AnalyticsConfig{});
    sink.Activate(Activation());
    struct Case {
        std::string name;
        std::string payload;
        std::string nameRead;  // the name as the line gives it back
    };
    // The payloads include ones that cannot be copied through unchanged. "Reprinted" has to come
    // out as 0, 100000.0 and 2.5, and "Twice" keeps one "a", with the later value 3. In "Numbers"
    // the largest value is 2^64 - 1, which a signed integer or a double would not hold exactly.
    const Case cases[] = {
        {"PlayTimeData", R"({"PlayTime":3})", "PlayTimeData"},
        {"Numbers", R"({"n":null,"t":true,"f":-2.5,"z":-0.0,"u":18446744073709551615})", "Numbers"},
        {"Reprinted", R"({"a":-0,"b":1e5,"d":2.50})", "Reprinted"},
        {"Twice", R"({"a":1,"b":2,"a":3})", "Twice"},
        {"Empty", "{}", "Empty"},
        {"Spaced", R"( { "a" : [1, 2.50, true, null] , "b":"x\ty" } )", "Spaced"},
        {"Quote\"And\\Slash", R"({"t":"\u00e9\n"})", "Quote\"And\\Slash"},
        {"Line\nBreak\x01", "{}", "Line\nBreak\x01"},
        {"Ошибка", R"({"Текст":"дрон"})", "Ошибка"},
        {std::string("Bad\xff"), "text \xfe not json", "Bad\xef\xbf\xbd"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        sink.ReportEvent(c.name, c.payload);
    }
    const std::vector<std::string> lines = ReadLines(sink.EventsFile());
    // The extra line is the session start. A raw line break in a name would split its line and
    // upset this count.
    ASSERT_EQ(lines.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string& text = lines[i + 1];
        // With exceptions switched off a parse error yields a discarded value, so the failure
        // message can print the offending text.
        const auto line = nlohmann::ordered_json::parse(text, nullptr, false);
        ASSERT_FALSE(line.is_discarded()) << text;
        EXPECT_EQ(text, line.dump(-1, ' ', false)) << "compact, escaped as the writer escapes";
        EXPECT_EQ(line["name"], cases[i].nameRead) << text;
        EXPECT_EQ(line["kind"], "event");
        EXPECT_EQ(line["session"], sink.SessionId());
        // Payloads that are not JSON are discarded here and skip the comparison; the expected
        // payload otherwise is what the library itself prints for the same input.
        const auto given = nlohmann::ordered_json::parse(cases[i].payload, nullptr, false);
        if (!given.is_discarded()) {
            EXPECT_EQ(line["payload"].dump(), given.dump()) << "the payload as it reads";
        }
    }
    EXPECT_EQ(nlohmann::ordered_json::parse(lines[6])["payload"].dump(),
              R"({"a":[1,2.5,true,null],"b":"x\ty"})");
    // Case 9: the byte 0xFE is not valid UTF-8 and is replaced by U+FFFD, whose encoding is EF BF
    // BD, just as 0xFF is in the name.
    EXPECT_EQ(nlohmann::ordered_json::parse(lines[10])["payload"], "text \xef\xbf\xbd not json");
}

TEST(AnalyticsSink, DropsReportsMadeBeforeActivation) {
    TestEngine engine;
    ConsoleCapture console;
    AnalyticsSink sink(engine.DataDir() / "analytics", AnalyticsConfig{});
    sink.ReportEvent("Early", R"({"a":1})");
    sink.PauseSession();
    // The dropped reports must not even create the file.
    EXPECT_FALSE(std::filesystem::exists(sink.EventsFile()));
    // One warning for each of the two calls.
    EXPECT_EQ(console.Count(LogKind::Warning), 2);
    sink.Activate(Activation());
    sink.ReportEvent("Late", R"({"a":1})");
    // A total of two also shows that the early event was not held back and written on activation.
    EXPECT_EQ(ReadLines(sink.EventsFile()).size(), 2u) << "session start and the later event";
}

TEST(AnalyticsSink, ResumingAfterTheSessionTimeoutStartsANewSession) {
    struct Case {
        int timeoutSeconds;
        bool newSession;
    };
    // A timeout of 0 is exceeded by any measurable pause, and an hour cannot pass during the test,
    // so neither case hangs on exact timing.
    for (const Case& c : {Case{0, true}, Case{3600, false}}) {
        TestEngine engine;
        AnalyticsSink sink(engine.DataDir() / "analytics", AnalyticsConfig{});
        AnalyticsActivation activation = Activation();
        activation.sessionTimeoutSeconds = c.timeoutSeconds;
        sink.Activate(activation);
        // A copy, because the sink's own id may change on resume.
        const std::string first = sink.SessionId();
        sink.PauseSession();
        // Gives the pause a length above zero, which the case with timeout 0 needs.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        sink.ResumeSession();
        const auto lines = ReadObjects(sink.EventsFile());
        ASSERT_EQ(lines.size(), 3u);
        // The third line is either "start" or "resume": a new session replaces the resume line and
        // does not add to it, as the count of three confirms.
        EXPECT_EQ(lines[2]["name"], c.newSession ? "start" : "resume") << c.timeoutSeconds;
        EXPECT_EQ(sink.SessionId() != first, c.newSession) << c.timeoutSeconds;
        EXPECT_EQ(lines[2]["session"], sink.SessionId());
    }
}

TEST(AnalyticsSink, TheModuleWritesIntoTheDataFolder) {
    TestEngine engine;
    SdkModule* module = SdkModule::Current();
    ASSERT_NE(module, nullptr);
    module->Analytics().Activate(Activation());
    module->Analytics().ReportEvent("PlayTimeData", R"({"Minutes":1})");
    // The session start and the event. The path also pins the file's place and name below the data
    // folder.
    EXPECT_EQ(ReadLines(engine.DataDir() / "analytics" / "events.jsonl").size(), 2u);
    EXPECT_FALSE(module->Analytics().IsUploading()) << "the test assets switch upload off";
}

// Records what the endpoint received; answers with `status`.
struct Endpoint {
    LocalServer server;
    // Guards the two vectors and the attempt counter, which the request handler fills on a server
    // thread while the test reads them on its own.
    std::mutex mutex;
    std::vector<std::string> bodies;  // accepted ones only
    // Filled for refused requests as well, unlike `bodies`.
    std::vector<std::string> keys;
    int attempts = 0;
    // Atomic, so a test can change the answer between uploads without taking the lock.
    std::atomic<int> status{200};

    Endpoint() {
        // The route is registered before the server starts, so no request can arrive without a
        // handler. The handler captures `this`, so an Endpoint has to stay at its address.
        server.Http().Post("/events",
                           [this](const httplib::Request& request, httplib::Response& response) {
                               std::lock_guard lock(mutex);
                               ++attempts;
                               keys.push_back(request.get_header_value("X-Api-Key"));
                               response.status = status.load();
                               if (response.status == 200) {
                                   bodies.push_back(request.body);
                               }
                           });
        server.Start();
    }
    // Joins the accepted bodies in order of arrival and splits them at line breaks. A break at the
    // end of a body adds no empty line, so the result compares directly with ReadLines.
    std::vector<std::string> AcceptedLines() {
        // The lock is not recursive: a caller that already holds `mutex` would deadlock here.
        std::lock_guard lock(mutex);
        std::vector<std::string> lines;
        for (const std::string& body : bodies) {
            std::istringstream in(body);
            for (std::string line; std::getline(in, line);) {
                lines.push_back(line);
            }
        }
        return lines;
    }
};

AnalyticsConfig UploadTo(const std::string& endpoint, int batchSize) {
    AnalyticsConfig config;
    config.upload = true;
    config.endpoint = endpoint;
    config.batchSize = batchSize;
    config.intervalSeconds = 3600.0;  // only the start-up attempt and the ones asked for
    config.timeoutSeconds = 5.0;
    return config;
}

TEST(AnalyticsUpload, SendsEveryLineOnceInBatchesWithTheKeyInAHeader) {
    TestEngine engine;
    Endpoint endpoint;
    // A batch size of 2 against five lines, the session start and four events, forces at least
    // three requests.
    AnalyticsSink sink(engine.DataDir() / "analytics", UploadTo(endpoint.server.Url("/events"), 2));
    sink.Activate(Activation());
    for (int i = 0; i < 4; ++i) {
        sink.ReportEvent("Tick", "{\"n\":" + std::to_string(i) + "}");
    }
    Task<bool> upload = sink.UploadNow();
    // A single frame has to be enough, unlike in the later tests, which run frames until the task
    // is done.
    engine.Frames(1);
    ASSERT_TRUE(upload.IsCompleted()) << "a headless frame waits for the upload it runs after";
    EXPECT_TRUE(upload.Result()) << "everything recorded was sent";
    EXPECT_EQ(endpoint.AcceptedLines(), ReadLines(sink.EventsFile())) << "each line once, in order";
    // Taken after AcceptedLines has returned, since that method locks the same mutex.
    std::lock_guard lock(endpoint.mutex);
    for (const std::string& body : endpoint.bodies) {
        // Lines are counted by their line breaks; a smaller batch is allowed, for instance the odd
        // fifth line.
        EXPECT_LE(std::count(body.begin(), body.end(), '\n'), 2) << "batches of two lines";
    }
    for (const std::string& key : endpoint.keys) {
        EXPECT_EQ(key, kKey);
    }
}

TEST(AnalyticsUpload, KeepsUnsentLinesAfterAFailureAndAcrossARestart) {
    TestEngine engine;
    Endpoint endpoint;
    endpoint.status = 503;
    const auto folder = engine.DataDir() / "analytics";
    const AnalyticsConfig config = UploadTo(endpoint.server.Url("/events"), 10);
    ConsoleCapture console;
    {
        // The inner block destroys the first sink before another one opens the same folder, which
        // is what a restart of the program looks like.
        AnalyticsSink sink(folder, config);
        sink.Activate(Activation());
        sink.ReportEvent("Lost", R"({"n":1})");
        sink.ReportEvent("Lost", R"({"n":2})");
        Task<bool> upload = sink.UploadNow();
        ASSERT_TRUE(RunUntilCompleted(engine, upload));
        EXPECT_FALSE(upload.Result()) << "the endpoint refused the batch";
    }
    // The refused batch did reach the server, but a 503 must not count as delivery.
    EXPECT_TRUE(endpoint.AcceptedLines().empty());
    EXPECT_EQ(console.Count(LogKind::Warning), 1) << "one warning, however many attempts fail";
    const auto firstRun = ReadLines(folder / "events.jsonl");
    // The session start and two events: a failed upload removes nothing from the file.
    ASSERT_EQ(firstRun.size(), 3u);

    endpoint.status = 200;
    // Knows nothing of the first run except what lies in the folder.
    AnalyticsSink restarted(folder, config);
    restarted.Activate(Activation());
    Task<bool> upload = restarted.UploadNow();
    ASSERT_TRUE(RunUntilCompleted(engine, upload));
    EXPECT_TRUE(upload.Result());
    const auto accepted = endpoint.AcceptedLines();
    const auto allLines = ReadLines(folder / "events.jsonl");
    ASSERT_EQ(allLines.size(), 4u) << "the first run's lines and the new session's start";
    // Equality covers order and repetition as well: the three old lines come first, followed by
    // the new session's start.
    EXPECT_EQ(accepted, allLines) << "the lines of the first run went out after the restart";

    // Nothing is sent twice once it went out.
    Task<bool> again = restarted.UploadNow();
    ASSERT_TRUE(RunUntilCompleted(engine, again));
    // Still four: the second upload found nothing left to send.
    EXPECT_EQ(endpoint.AcceptedLines().size(), 4u);
}

TEST(AnalyticsUpload, NeverWritesTheKeyToTheLogOrTheFile) {
    TestEngine engine;
    ConsoleCapture console;
    {
        // Nothing listens on the endpoint's port: every attempt fails and is reported.
        Endpoint closed;
        const std::string deadUrl = closed.server.Url("/events");
        closed.server.Http().stop();
        AnalyticsSink sink(engine.DataDir() / "analytics", UploadTo(deadUrl, 1));
        // Logging is switched on so that as much text as possible passes through the console while
        // the key is in use.
        sink.Activate(Activation(/*logs=*/true));
        sink.ReportEvent("Visible", R"({"a":1})");
        sink.ReportError("boom", "trace");
        Task<bool> upload = sink.UploadNow();
        ASSERT_TRUE(RunUntilCompleted(engine, upload));
        EXPECT_FALSE(upload.Result());
        sink.Activate(Activation(true));  // a repeated activation is refused with a line too
        // Proves that the reports were really logged; otherwise the searches for the key could
        // succeed on empty output.
        EXPECT_TRUE(console.Contains("Analytics event 'Visible'")) << "logging is on";
        EXPECT_TRUE(console.Contains("Analytics upload failed"));
        EXPECT_EQ(ReadText(sink.EventsFile()).find(kKey), std::string::npos);
    }
    // Runs after the sink is destroyed, so anything it logs on its way out is searched too.
    for (const auto& line : console.Lines()) {
        EXPECT_EQ(line.text.find(kKey), std::string::npos) << line.text;
    }
    // The log file is a separate output from the captured console lines and is searched on its
    // own.
    EXPECT_EQ(ReadText(engine.DataDir() / "logs" / "sortie.log").find(kKey), std::string::npos);
}

}  // namespace
}  // namespace engine::sdk
