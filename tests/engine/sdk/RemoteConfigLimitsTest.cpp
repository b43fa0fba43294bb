// What the remote-configuration client refuses before it reads: answers past its size limit,
// from a file or a server, announced or streamed; and addresses it cannot reach.

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

#include "engine/sdk/HttpClient.h"
#include "engine/sdk/RemoteConfigClient.h"
#include "tests/engine/sdk/SdkTestSupport.h"
#include "tests/support/TestEngine.h"

namespace engine::sdk {
namespace {

using engine::testing::LocalServer;
using engine::testing::RunUntilCompleted;
using engine::testing::TestEngine;
using engine::testing::WriteText;

// Taken from the client so the bodies follow its limit; the "64 KiB" in the expected messages is
// plain text and has to be changed along with it.
constexpr std::size_t kLimit = RemoteConfigClient::kMaxBodyBytes;

// A JSON object of exactly `bytes` bytes.
std::string ObjectOf(std::size_t bytes) {
    const std::string head = R"({"InterstitialInterval":"60","Pad":")";
    const std::string tail = "\"}";
    // Head and tail take 36 + 2 bytes, so a 100-byte object gets 62 of padding. `bytes` must be at
    // least 38, or the unsigned subtraction wraps round.
    return head + std::string(bytes - head.size() - tail.size(), 'x') + tail;
}

// The failure's message, or empty when the fetch succeeded.
std::string Fetch(TestEngine& engine, const std::string& address) {
    RemoteConfigSettings settings;
    settings.address = address;
    // Shorter than the 15 s RunUntilCompleted waits, so a stalled fetch has time to end with its
    // own message.
    settings.timeoutSeconds = 10.0;
    RemoteConfigClient client(settings, engine.DataDir());
    Task<> fetch = client.Fetch();
    if (!RunUntilCompleted(engine, fetch)) {
        return "the fetch never completed";
    }
    try {
        fetch.Result();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

TEST(RemoteConfigClient, AnswerPastTheSizeLimitIsRefusedFromFileOrServer) {
    TestEngine engine;
    // One body exactly at the limit and one a single byte past it: the limit itself is still
    // accepted.
    WriteText(engine.DataDir() / "at-limit.json", ObjectOf(kLimit));
    WriteText(engine.DataDir() / "past-limit.json", ObjectOf(kLimit + 1));
    LocalServer server;
    server.Http().Get("/at-limit", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(ObjectOf(kLimit), "application/json");
    });
    server.Http().Get("/past-limit", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(ObjectOf(kLimit + 1), "application/json");
    });
    // Streamed without a length: 50 MB if anyone read it all.
    std::atomic<std::size_t> streamed{0};
    server.Http().Get("/endless", [&](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider(
            "application/json", [&](std::size_t, httplib::DataSink& sink) {
                // Built once and sent again and again. A chunk is 6 + 16384 = 16390 bytes, so the
                // fourth brings the total to 65560 and past 64 KiB.
                static const std::string chunk = "{\"A\":\"" + std::string(16 * 1024, 'y');
                // Ends the stream even for a client that reads everything; the count then reaches
                // 50 MB and the last check of this test fails.
                if (streamed.load() >= 50u * 1024 * 1024) {
                    sink.done();
                    return true;
                }
                // Counted before the write, so this is what was offered to the connection. A write
                // that fails because the client has gone returns false, which ends the stream.
                streamed += chunk.size();
                return sink.write(chunk.data(), chunk.size());
            });
    });
    server.Start();
    struct Case {
        std::string address;
        const char* failure;  // part of the message; empty: the fetch succeeds
    };
    const Case cases[] = {
        {"file://at-limit.json", ""},
        {"file://past-limit.json", "larger than 64 KiB"},
        {server.Url("/at-limit"), ""},
        {server.Url("/past-limit"), "larger than 64 KiB"},
        {server.Url("/endless"), "larger than 64 KiB"},
    };
    for (const Case& c : cases) {
        const std::string failure = Fetch(engine, c.address);
        // Success needs a branch of its own, since searching for an empty string matches every
        // message.
        if (*c.failure == '\0') {
            EXPECT_EQ(failure, "") << c.address;
        } else {
            EXPECT_NE(failure.find(c.failure), std::string::npos) << c.address << ": " << failure;
        }
    }
    EXPECT_LT(streamed.load(), 50u * 1024 * 1024) << "the endless answer was not read to its end";
}

TEST(RemoteConfigClient, DependenciesFollowWhatTheAddressNeeds) {
    TestEngine engine;
    struct Case {
        const char* address;
        DependencyStatus status;
    };
    // The status follows the address's scheme: this test writes no values.json, yet the file
    // address counts as available. For https it depends on whether this build's HttpClient
    // supports it.
    const Case cases[] = {
        {"", DependencyStatus::Available},
        {"file://values.json", DependencyStatus::Available},
        {"http://127.0.0.1:9/values", DependencyStatus::Available},
        {"https://example.invalid/values",
         HttpClient::SupportsHttps() ? DependencyStatus::Available : DependencyStatus::Missing},
        {"ftp://example.invalid/values.json", DependencyStatus::Unknown},
    };
    for (const Case& c : cases) {
        RemoteConfigSettings settings;
        settings.address = c.address;
        const RemoteConfigClient client(settings, engine.DataDir());
        Task<DependencyStatus> check = client.CheckAndFixDependencies();
        // Complete on return, with no frame run in between.
        ASSERT_TRUE(check.IsCompleted()) << c.address;
        EXPECT_EQ(check.Result(), c.status) << c.address;
    }
}

}  // namespace
}  // namespace engine::sdk
