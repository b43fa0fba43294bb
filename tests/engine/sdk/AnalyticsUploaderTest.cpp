/*
 * Runs the analytics uploader against a local HTTP server and checks which bytes arrive, in what
 * order and with what waits between attempts. Lines are first written to an events file by a sink
 * that does not upload; an uploader then reads that file, posts batches and keeps its progress in
 * upload.offset beside it. The endpoint records requests under its mutex, and tests wait on its
 * condition variable rather than sleep. Uploaders that a test builds itself live in an inner
 * scope, so their destructor, and whatever it still sends, has finished before the final counts
 * are read.
 */
#include "engine/sdk/AnalyticsUploader.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/sdk/AnalyticsSink.h"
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
using engine::testing::WriteText;
using std::chrono::milliseconds;

// Distinctive on purpose: finding it in a log line can only mean the password was written there,
// not a chance match.
constexpr const char* kPassword = "ch-pa55word-7781";

// getline drops the newline and adds no empty entry for a trailing one, so two terminated lines
// give two entries and empty text gives none.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// An endpoint that fails on purpose: the first `failures` requests get `failStatus` (after
// `holdFirst` keeps the first one waiting past the client's timeout, when set).
struct FaultyEndpoint {
    // Appended when the answer is given, not on arrival, so a request held back by holdFirst is
    // listed after the retry that overtook it.
    struct Received {
        std::string body;  // as inflated by the server
        std::string encoding;
        std::string target;  // path and query
        std::multimap<std::string, std::string> headers;
        int status = 0;
    };

    // Guards the record that the server's handlers write and the test reads. Settings such as
    // failures are assigned without it, which works because the tests do so before an uploader
    // exists.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Received> received;
    int failures = 0;
    int failStatus = 500;
    bool holdFirst = false;
    bool released = false;
    int arrived = 0;
    int inFlight = 0;
    int mostInFlight = 0;
    // Last, so it stops (and its handlers finish) before what they write to goes.
    LocalServer server;

    // The path has to match the one in the configured endpoint URL. The handler is registered
    // before the server starts, and it reads the settings on each request, so a test can set them
    // after construction.
    explicit FaultyEndpoint(const std::string& path = "/events") {
        server.Http().Post(path, [this](const httplib::Request& request, httplib::Response& out) {
            std::unique_lock lock(mutex);
            mostInFlight = std::max(mostInFlight, ++inFlight);
            Received one;
            one.body = request.body;
            one.encoding = request.get_header_value("Content-Encoding");
            one.target = request.target;
            for (const auto& [name, value] : request.headers) {
                one.headers.emplace(name, value);
            }
            // Numbered by arrival: with failures = 3, requests 0, 1 and 2 get failStatus and
            // request 3 is the first to get 200. The status is fixed before any hold, so later
            // arrivals cannot change it.
            const int index = arrived++;
            one.status = index < failures ? failStatus : 200;
            const bool first = index == 0;
            // Waiting gives up the mutex, so the retry can be handled while this request hangs;
            // keeping it locked would block the retry too.
            if (first && holdFirst) {
                // Longer than the client waits; the test lets it go at its end.
                changed.wait_for(lock, std::chrono::seconds(20), [this] { return released; });
            }
            out.status = one.status;
            received.push_back(std::move(one));
            --inFlight;
            changed.notify_all();
        });
        server.Start();
    }
    // Runs before any member is destroyed, so a handler that is still held wakes at once, even
    // when a failed ASSERT left the test early. Otherwise stopping the server could sit out the
    // rest of the 20 seconds.
    ~FaultyEndpoint() { Release(); }

    // The flag stays set, so a test may release early and the destructor release again without
    // effect.
    void Release() {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }

    // Waits (bounded, so a fault fails instead of hanging) until `count` requests were answered
    // 200.
    bool WaitForAccepted(std::size_t count) {
        // The condition is tested before the first sleep as well, so requests accepted before the
        // call count. Failed answers do not, which lets a test wait past any number of retries.
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [&] {
            return static_cast<std::size_t>(
                       std::count_if(received.begin(), received.end(),
                                     [](const Received& r) { return r.status == 200; })) >= count;
        });
    }

    // Gives the lines in the order their requests were answered and keeps duplicates, so a batch
    // accepted twice would show. It takes the mutex itself; a caller that already holds it would
    // deadlock.
    std::vector<std::string> AcceptedLines() {
        std::lock_guard lock(mutex);
        std::vector<std::string> lines;
        for (const Received& one : received) {
            if (one.status == 200) {
                for (std::string& line : SplitLines(one.body)) {
                    lines.push_back(std::move(line));
                }
            }
        }
        return lines;
    }
};

// The tests pass a batch size of 10, more lines than any of them records, so a batch ends where
// the file or a saved offset ends it and not at this limit.
AnalyticsConfig Config(const std::string& endpoint, int batchSize) {
    AnalyticsConfig config;
    config.upload = true;
    config.endpoint = endpoint;
    config.batchSize = batchSize;
    config.intervalSeconds = 3600.0;  // only the start-up attempt, retries and the ones asked for
    config.timeoutSeconds = 5.0;
    // Doubling from this base gives waits of at most 1, 2, 4 and then 8 seconds, where the maximum
    // below takes over.
    config.retryBaseSeconds = 1.0;
    config.retryMaxSeconds = 8.0;
    return config;
}

// Lines recorded by a sink that does not upload, as the game's run before leaves them.
std::filesystem::path RecordLines(TestEngine& engine, int events) {
    const auto folder = engine.DataDir() / "analytics";
    AnalyticsSink sink(folder, AnalyticsConfig{});
    AnalyticsActivation activation;
    activation.installId = "00112233445566778899aabbccddeeff";
    sink.Activate(activation);
    for (int i = 0; i < events; ++i) {
        sink.ReportEvent("PlayTimeData", "{\"PlayTime\":" + std::to_string(i) + "}");
    }
    return sink.EventsFile();
}

// Records the back-off waits asked for and makes none, so retries follow at once.
struct RecordedWaits {
    std::mutex mutex;
    std::vector<long long> waits;
    // Called with the mutex held, so it must not lock it again. Assign it before the uploader is
    // built, since the assignment itself takes no lock.
    std::function<void()> onWait;

    // The callback keeps a pointer to this object, so the object has to outlive the uploader that
    // receives the timing. The fixed seed makes the jitter repeatable.
    AnalyticsUploadTiming Timing() {
        AnalyticsUploadTiming timing;
        timing.jitterSeed = 42;
        timing.retryWait = [this](milliseconds wait) {
            std::lock_guard lock(mutex);
            waits.push_back(wait.count());
            if (onWait) {
                onWait();
            }
            // The returned value is the wait that is really made, while the recorded one stays
            // what the back-off asked for.
            return milliseconds(0);
        };
        return timing;
    }
};

// Five requests are expected: attempts 1 to 3 get 500, attempt 4 gets 200 with the same body, and
// the fifth carries what was added meanwhile. Each failure asks for one wait and each wait appends
// one late line, so three failures give three late lines.
TEST(AnalyticsUploader, RetriesAServerErrorWithGrowingWaitsAndSendsTheSameBatchAgain) {
    TestEngine engine;
    const auto events = RecordLines(engine, 3);  // with the session start: four lines
    FaultyEndpoint endpoint;
    endpoint.failures = 3;
    RecordedWaits recorded;
    // Lines written while the batch is failing must not join it.
    recorded.onWait = [&] {
        // The temporary stream closes at the end of the statement, so the line is in the file
        // before the wait returns and the next attempt begins.
        std::ofstream(events, std::ios::app) << R"({"id":"late","kind":"event"})" << '\n';
    };
    ConsoleCapture console;
    {
        AnalyticsUploader uploader(events, events.parent_path() / "upload.offset",
                                   Config(endpoint.server.Url("/events"), 10), "key",
                                   recorded.Timing());
        ASSERT_TRUE(endpoint.WaitForAccepted(1)) << "the fourth attempt went through";
        // The periodic upload is an hour away, so the late lines are asked for explicitly, once
        // the first batch is through.
        Task<bool> rest = uploader.UploadNow();
        ASSERT_TRUE(RunUntilCompleted(engine, rest));
        EXPECT_TRUE(rest.Result());
    }
    std::lock_guard lock(endpoint.mutex);
    ASSERT_EQ(endpoint.received.size(), 5u);
    const std::string first = endpoint.received[0].body;
    EXPECT_EQ(SplitLines(first).size(), 4u) << "the first batch: what was recorded at start";
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(endpoint.received[i].body, first) << "attempt " << i + 1 << " resends it";
    }
    for (const auto& one : endpoint.received) {
        EXPECT_EQ(one.encoding, "gzip");
    }
    const std::string late = R"({"id":"late","kind":"event"})"
                             "\n";
    EXPECT_EQ(endpoint.received[4].body, late + late + late)
        << "the lines written meanwhile follow in a batch of their own";
    EXPECT_EQ(endpoint.mostInFlight, 1) << "one request at a time";
    std::lock_guard waitsLock(recorded.mutex);
    ASSERT_EQ(recorded.waits.size(), 3u) << "one wait per failure";
    // Upper bounds in milliseconds, doubling each time. Jitter may take off up to half, so the
    // second wait has to lie between 1000 and 2000. Three failures stay below the 8000 maximum.
    const long long full[] = {1000, 2000, 4000};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_GE(recorded.waits[i], full[i] / 2) << "wait " << i + 1;
        EXPECT_LE(recorded.waits[i], full[i]) << "wait " << i + 1;
    }
    EXPECT_EQ(console.Count(LogKind::Warning), 1) << "one warning, however many attempts fail";
    EXPECT_TRUE(console.Contains("Analytics upload works again"));
    // A single number is the offset up to which everything was accepted; a second one would mark
    // the end of a batch still in flight. Being equal to the file size shows that the late lines
    // are included.
    EXPECT_EQ(ReadText(events.parent_path() / "upload.offset"),
              std::to_string(std::filesystem::file_size(events)) + "\n")
        << "everything sent, no batch under way";
}

// The client gives up on the held request after 0.3 s and sends the batch again; the retry has
// index 1, so it gets 200 while the first request is still waiting.
TEST(AnalyticsUploader, ARequestThatTimesOutIsTriedAgain) {
    TestEngine engine;
    const auto events = RecordLines(engine, 2);
    FaultyEndpoint endpoint;
    endpoint.holdFirst = true;
    // Makes the held request end with a 500. With a 200 it could count as accepted, and its lines
    // would then appear twice in AcceptedLines.
    endpoint.failures = 1;
    RecordedWaits recorded;
    AnalyticsConfig config = Config(endpoint.server.Url("/events"), 10);
    config.timeoutSeconds = 0.3;
    {
        AnalyticsUploader uploader(events, events.parent_path() / "upload.offset", config, "key",
                                   recorded.Timing());
        ASSERT_TRUE(endpoint.WaitForAccepted(1)) << "the attempt after the timeout went through";
        // Comes after the retry was accepted; released sooner, the first request might be answered
        // before the client's timeout.
        endpoint.Release();
    }
    EXPECT_EQ(endpoint.AcceptedLines(), ReadLines(events)) << "every line, once";
    std::lock_guard lock(recorded.mutex);
    EXPECT_EQ(recorded.waits.size(), 1u) << "the timeout counted as one failure";
}

TEST(AnalyticsUploader, ABatchUnderWayWhenTheGameWasKilledGoesOutAgainTheSame) {
    TestEngine engine;
    const auto events = RecordLines(engine, 4);
    const auto lines = ReadLines(events);
    ASSERT_EQ(lines.size(), 5u);
    // The killed run had sent the first line and had the next two in flight.
    const std::size_t sent = lines[0].size() + 1;
    const std::size_t pendingEnd = sent + lines[1].size() + 1 + lines[2].size() + 1;
    WriteText(events.parent_path() / "upload.offset",
              std::to_string(sent) + " " + std::to_string(pendingEnd) + "\n");
    FaultyEndpoint endpoint;
    {
        AnalyticsUploader uploader(events, events.parent_path() / "upload.offset",
                                   Config(endpoint.server.Url("/events"), 10), "key");
        ASSERT_TRUE(endpoint.WaitForAccepted(2));
    }
    std::lock_guard lock(endpoint.mutex);
    ASSERT_EQ(endpoint.received.size(), 2u);
    EXPECT_EQ(SplitLines(endpoint.received[0].body), (std::vector<std::string>{lines[1], lines[2]}))
        << "the batch under way, exactly, though the batch size would take more";
    EXPECT_EQ(SplitLines(endpoint.received[1].body),
              (std::vector<std::string>{lines[3], lines[4]}));
}

// In the first case the start-up request is accepted and the end of the run sends the added line,
// which makes two requests. In the second the start-up request fails, the uploader ends while
// waiting to retry, and it makes no further attempt, so one request remains.
TEST(AnalyticsUploader, TheLastLinesGoOutWhenTheRunEndsUnlessTheServerIsAway) {
    struct Case {
        int failures;  // of the start-up attempt
        std::size_t requestsAfter;
    };
    for (const Case& c : {Case{0, 2}, Case{1, 1}}) {
        TestEngine engine;
        const auto events = RecordLines(engine, 1);
        FaultyEndpoint endpoint;
        endpoint.failures = c.failures;
        RecordedWaits recorded;
        AnalyticsConfig config = Config(endpoint.server.Url("/events"), 10);
        {
            AnalyticsUploadTiming timing = recorded.Timing();
            // A failed start-up attempt waits the full back-off: nothing retries before the end.
            timing.retryWait = [](milliseconds) { return milliseconds(3600000); };
            AnalyticsUploader uploader(events, events.parent_path() / "upload.offset", config,
                                       "key", timing);
            {
                // WaitForAccepted would time out in the failing case, so this accepts an answer of
                // either kind. It has to precede the write below, or the last line could travel in
                // the start-up batch.
                std::unique_lock lock(endpoint.mutex);
                ASSERT_TRUE(endpoint.changed.wait_for(lock, std::chrono::seconds(20),
                                                      [&] { return !endpoint.received.empty(); }));
            }
            std::ofstream(events, std::ios::app) << R"({"id":"last","kind":"event"})" << '\n';
        }
        std::lock_guard lock(endpoint.mutex);
        EXPECT_EQ(endpoint.received.size(), c.requestsAfter) << c.failures;
        if (c.failures == 0) {
            EXPECT_EQ(endpoint.received.back().body, R"({"id":"last","kind":"event"})"
                                                     "\n")
                << "the line written last went out as the uploader ended";
        }
    }
}

TEST(AnalyticsUploader, TheColumnStoreKindInsertsRowsWithThePasswordFromTheEnvironment) {
    TestEngine engine;
    const auto events = RecordLines(engine, 2);
    FaultyEndpoint endpoint("/");
    AnalyticsConfig config = Config(endpoint.server.Url("/"), 10);
    config.kind = "clickhouse";
    config.table = "sortie.events";
    config.user = "sortie";
    // Differs from the environment's value, so the key header shows which of the two was used.
    config.password = "from-the-file";
    ::setenv("SORTIE_ANALYTICS_PASSWORD", kPassword, 1);
    {
        AnalyticsUploader uploader(events, events.parent_path() / "upload.offset", config,
                                   "the-app-key");
        ASSERT_TRUE(endpoint.WaitForAccepted(1));
    }
    ::unsetenv("SORTIE_ANALYTICS_PASSWORD");
    std::lock_guard lock(endpoint.mutex);
    const auto& request = endpoint.received.at(0);
    EXPECT_EQ(request.target,
              "/?query=INSERT%20INTO%20sortie.events%20FORMAT%20JSONEachRow"
              "&input_format_skip_unknown_fields=1");
    // A missing header gives "(none)", so absence cannot pass for an empty value. Names must match
    // in case, because the recorded map compares plain strings.
    const auto header = [&](const char* name) {
        const auto it = request.headers.find(name);
        return it == request.headers.end() ? std::string("(none)") : it->second;
    };
    EXPECT_EQ(header("X-ClickHouse-User"), "sortie");
    EXPECT_EQ(header("X-ClickHouse-Key"), kPassword) << "the environment wins over the file";
    EXPECT_EQ(header("X-Api-Key"), "(none)") << "the application key is not the store's";
    EXPECT_EQ(request.encoding, "gzip");
    const auto rows = SplitLines(request.body);
    const auto lines = ReadLines(events);
    ASSERT_EQ(rows.size(), lines.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Ordered parsing keeps the keys as written; sorted keys could make dump() differ from the
        // row's text although the content is the same.
        const auto row = nlohmann::ordered_json::parse(rows[i]);
        const auto line = nlohmann::ordered_json::parse(lines[i]);
        EXPECT_EQ(row["id"], line["id"]);
        EXPECT_EQ(row["payload"], line["payload"].dump()) << "the payload as text";
    }
}

// Each case is wrong in one setting: an empty endpoint, an unknown kind, or a table that is not a
// plain name. Going through the sink shows both that no upload runs and that recording carries on.
TEST(AnalyticsUploader, ASettingThatCannotBeUploadedWithLeavesTheLinesInTheFile) {
    struct Case {
        const char* kind;
        const char* endpoint;
        const char* table;
        const char* why;
    };
    const Case cases[] = {
        {"ndjson", "", "sortie.events", "names no endpoint"},
        {"kafka", "http://127.0.0.1:9/", "sortie.events", "'kafka' is neither"},
        {"clickhouse", "http://127.0.0.1:9/", "events; DROP TABLE events", "not a plain"},
    };
    for (const Case& c : cases) {
        TestEngine engine;
        ConsoleCapture console;
        AnalyticsConfig config = Config(c.endpoint, 10);
        config.kind = c.kind;
        config.table = c.table;
        config.password = kPassword;
        AnalyticsSink sink(engine.DataDir() / "analytics", config);
        AnalyticsActivation activation;
        // The same secret serves as application key and store password, so one search of the
        // console covers both.
        activation.apiKey = kPassword;
        sink.Activate(activation);
        sink.ReportEvent("Kept", R"({"a":1})");
        EXPECT_FALSE(sink.IsUploading()) << c.kind;
        EXPECT_TRUE(console.Contains(c.why)) << c.kind;
        // The session start line and the Kept event.
        EXPECT_EQ(ReadLines(sink.EventsFile()).size(), 2u) << "recorded all the same";
        for (const auto& line : console.Lines()) {
            EXPECT_EQ(line.text.find(kPassword), std::string::npos) << line.text;
        }
    }
}

// The failure limit is far above the number of requests made here, so each one is refused with 401
// and the uploader has to report errors while it holds the password.
TEST(AnalyticsUploader, NeverWritesTheColumnStoresPasswordToTheLog) {
    TestEngine engine;
    const auto events = RecordLines(engine, 2);
    FaultyEndpoint endpoint("/");
    endpoint.failures = 1000;
    endpoint.failStatus = 401;
    AnalyticsConfig config = Config(endpoint.server.Url("/"), 10);
    config.kind = "clickhouse";
    config.password = kPassword;
    ConsoleCapture console;
    {
        AnalyticsUploader uploader(events, events.parent_path() / "upload.offset", config, "k");
        // The task completes with false once the server refuses; if it waited for a later success,
        // it would not complete here at all.
        Task<bool> upload = uploader.UploadNow();
        ASSERT_TRUE(RunUntilCompleted(engine, upload));
        EXPECT_FALSE(upload.Result()) << "refused";
    }
    EXPECT_TRUE(console.Contains("Analytics upload failed"));
    for (const auto& line : console.Lines()) {
        EXPECT_EQ(line.text.find(kPassword), std::string::npos) << line.text;
    }
    // The captured console and the log file are separate outputs, so both are searched.
    EXPECT_EQ(ReadText(engine.DataDir() / "logs" / "sortie.log").find(kPassword),
              std::string::npos);
    EXPECT_EQ(ReadText(events).find(kPassword), std::string::npos);
}

}  // namespace
}  // namespace engine::sdk
