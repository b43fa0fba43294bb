/*
 * Drives a RemoteConfigClient through its two steps: Fetch obtains a JSON object from a file or an
 * HTTP address, and Activate then makes the fetched values readable through AllValues and GetText.
 * Files are written under the TestEngine's data folder, and HTTP answers come from a LocalServer
 * running on its own thread. A fetch may need engine frames to finish, so the tests step the
 * engine before reading its result, while Activate is read without a frame in between. Failures of
 * the address, the transport or the body surface as an exception from the fetch task's Result.
 */
#include "engine/sdk/RemoteConfigClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdk/SdkConfigFile.h"
#include "engine/sdk/SdkModule.h"
#include "tests/engine/sdk/SdkTestSupport.h"
#include "tests/support/TestEngine.h"

namespace engine::sdk {
namespace {

using engine::testing::LocalServer;
using engine::testing::RunUntilCompleted;
using engine::testing::TestEngine;
using engine::testing::WriteText;

using Values = std::vector<std::pair<std::string, std::string>>;

// Keeps the order and any repeated key, so one equality check covers keys, texts and file order
// together.
Values Pairs(const RemoteConfigClient& client) {
    Values values;
    for (const RemoteConfigEntry& entry : client.AllValues()) {
        values.emplace_back(entry.key, entry.text);
    }
    return values;
}

// Fetches and activates; answers the failure's message, or empty on success.
std::string FetchAndActivate(TestEngine& engine, RemoteConfigClient& client) {
    // Expiration zero makes this a real fetch even when the client has just fetched.
    Task<> fetch = client.Fetch(0.0);
    if (!RunUntilCompleted(engine, fetch)) {
        return "the fetch never completed";
    }
    try {
        // Result throws what made the fetch fail; turning it into text lets callers compare
        // against "" and see the reason when that check fails.
        fetch.Result();
    } catch (const std::exception& e) {
        return e.what();
    }
    Task<bool> activate = client.Activate();
    // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions that
    // return void.
    EXPECT_TRUE(activate.IsCompleted());
    EXPECT_TRUE(activate.Result()) << "fetched values were there to activate";
    return {};
}

RemoteConfigSettings At(std::string address, double timeoutSeconds = 5.0) {
    RemoteConfigSettings settings;
    settings.address = std::move(address);
    settings.timeoutSeconds = timeoutSeconds;
    return settings;
}

// An empty address needs nothing from the platform, so the check is already complete on return and
// no frame is run.
TEST(RemoteConfigClient, DependenciesAreAvailableOnADesktop) {
    TestEngine engine;
    RemoteConfigClient client(At(""), engine.DataDir());
    Task<DependencyStatus> check = client.CheckAndFixDependencies();
    ASSERT_TRUE(check.IsCompleted());
    EXPECT_EQ(check.Result(), DependencyStatus::Available);
}

TEST(RemoteConfigClient, ReadsAFileAndListsEveryValueAsTextInFileOrder) {
    TestEngine engine;
    WriteText(engine.DataDir() / "sdk" / "values.json",
              R"({"InterstitialInterval":60,"Other":"abc","Ratio":0.5,"On":true,"None":null,)"
              R"("Nested":{"a":[1,2]},"Quote":"say \"hi\" \\ bye"})");
    // Relative to the client's folder, as the shipped configuration names its file.
    RemoteConfigClient client(At("file://values.json"), engine.DataDir() / "sdk");
    ASSERT_EQ(FetchAndActivate(engine, client), "");
    // Strings lose their JSON quotes and escapes, numbers and booleans keep their JSON spelling,
    // null becomes empty text and a nested object becomes compact JSON.
    EXPECT_EQ(Pairs(client), (Values{{"InterstitialInterval", "60"},
                                     {"Other", "abc"},
                                     {"Ratio", "0.5"},
                                     {"On", "true"},
                                     {"None", ""},
                                     {"Nested", R"({"a":[1,2]})"},
                                     {"Quote", R"(say "hi" \ bye)"}}));
    EXPECT_EQ(client.GetText("Other"), "abc");
    // A missing key gives nullopt, which keeps it apart from a key such as "None" that is listed
    // with empty text.
    EXPECT_EQ(client.GetText("Missing"), std::nullopt);

    // The client's folder is deliberately one that does not hold the file: an absolute file
    // address must not be resolved against it.
    RemoteConfigClient absolute(At("file://" + (engine.DataDir() / "sdk" / "values.json").string()),
                                "/nowhere");
    ASSERT_EQ(FetchAndActivate(engine, absolute), "");
    EXPECT_EQ(absolute.AllValues().size(), 7u);
}

TEST(RemoteConfigClient, FetchedValuesWaitForActivation) {
    TestEngine engine;
    WriteText(engine.DataDir() / "values.json", R"({"A":"1"})");
    RemoteConfigClient client(At("file://values.json"), engine.DataDir());
    Task<> fetch = client.Fetch();
    ASSERT_TRUE(RunUntilCompleted(engine, fetch));
    EXPECT_TRUE(client.AllValues().empty()) << "nothing is active before activation";
    Task<bool> first = client.Activate();
    EXPECT_TRUE(first.Result());
    EXPECT_EQ(Pairs(client), (Values{{"A", "1"}}));
    // Each fetch can be activated once. A second call answers false, and must not clear what the
    // first one made active.
    Task<bool> second = client.Activate();
    EXPECT_FALSE(second.Result()) << "nothing new was fetched";
    EXPECT_EQ(Pairs(client), (Values{{"A", "1"}})) << "the active values stay";
}

TEST(RemoteConfigClient, FetchesFromAnHttpServerAndHonoursTheCacheExpiration) {
    TestEngine engine;
    LocalServer server;
    // Atomic because the handler counts on a server thread while the test reads on its own.
    std::atomic<int> requests{0};
    server.Http().Get("/config", [&](const httplib::Request&, httplib::Response& response) {
        ++requests;
        response.set_content(R"({"InterstitialInterval":"45","Other":"abc"})", "application/json");
    });
    server.Start();
    RemoteConfigClient client(At(server.Url("/config")), engine.DataDir());
    ASSERT_EQ(FetchAndActivate(engine, client), "");
    EXPECT_EQ(Pairs(client), (Values{{"InterstitialInterval", "45"}, {"Other", "abc"}}));
    EXPECT_EQ(requests.load(), 1);

    // The fetch above is far younger than 3600 seconds, so this task is complete before any frame
    // runs and the request count stays at 1.
    Task<> cached = client.Fetch(3600.0);
    EXPECT_TRUE(cached.IsCompleted()) << "a fresh fetch is reused";
    EXPECT_EQ(requests.load(), 1);
    Task<> forced = client.Fetch(0.0);
    engine.Frames(1);
    ASSERT_TRUE(forced.IsCompleted()) << "a headless frame waits for the fetch it runs after";
    EXPECT_EQ(requests.load(), 2) << "expiration zero always fetches";
}

TEST(RemoteConfigClient, AFailedFetchFailsItsTaskAndActivatesNothing) {
    TestEngine engine;
    LocalServer server;
    server.Http().Get("/missing", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
    });
    server.Http().Get("/array", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("[1,2]", "application/json");
    });
    server.Http().Get("/slow", [](const httplib::Request&, httplib::Response& response) {
        // 1.5 s against the 0.3 s timeout given to each client below, so the client gives up well
        // before the answer comes.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        response.set_content("{}", "application/json");
    });
    server.Start();
    // Cut off after the colon, so parsing fails; "/array" above is valid JSON but no object. Both
    // must give the same message.
    WriteText(engine.DataDir() / "broken.json", R"({"A":)");
    struct Case {
        std::string address;
        const char* reason;  // part of the failure's message
    };
    const Case cases[] = {
        {"file://absent.json", "cannot read"},
        {"file://broken.json", "not a JSON object"},
        {server.Url("/missing"), "HTTP 404"},
        {server.Url("/array"), "not a JSON object"},
        {server.Url("/slow"), "could not be fetched"},  // the timeout below is shorter
        {"ftp://example.invalid/config.json", "neither file:// nor http(s)://"},
        {"", "no remote configuration address"},
    };
    for (const Case& c : cases) {
        // A new client for each case, so values from an earlier one cannot be what Activate or
        // AllValues sees.
        RemoteConfigClient client(At(c.address, 0.3), engine.DataDir());
        Task<> fetch = client.Fetch();
        ASSERT_TRUE(RunUntilCompleted(engine, fetch)) << c.address;
        // Only runtime_error is caught; an exception of another type leaves the loop and fails the
        // test.
        try {
            fetch.Result();
            ADD_FAILURE() << c.address << " should have failed";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << c.address << ": " << e.what();
        }
        Task<bool> activate = client.Activate();
        EXPECT_FALSE(activate.Result()) << c.address;
        EXPECT_TRUE(client.AllValues().empty()) << c.address;
    }
}

TEST(RemoteConfigClient, ABodyNestedDeeperThanAnyConfigurationFailsItsFetch) {
    TestEngine engine;
    // The brackets balance, so the body is valid JSON. Its 2 * 30000 + 14 = 60014 bytes stay below
    // the 64 KiB size limit, which leaves the depth as the reason for refusal.
    const std::size_t depth = 30000;
    WriteText(engine.DataDir() / "deep.json",
              R"({"A":"1","B":)" + std::string(depth, '[') + std::string(depth, ']') + "}");
    RemoteConfigClient client(At("file://deep.json"), engine.DataDir());
    Task<> fetch = client.Fetch();
    ASSERT_TRUE(RunUntilCompleted(engine, fetch));
    try {
        fetch.Result();
        ADD_FAILURE() << "a body nested 30000 deep should fail";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("nests deeper"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(client.Activate().Result());
    // "A" is well formed and comes before the deep value, yet it is not kept: the body is refused
    // as a whole.
    EXPECT_TRUE(client.AllValues().empty());
}

TEST(RemoteConfigClient, ASecondFetchWhileOneIsUnderWayFails) {
    TestEngine engine;
    WriteText(engine.DataDir() / "values.json", R"({"A":"1"})");
    RemoteConfigClient client(At("file://values.json"), engine.DataDir());
    Task<> first = client.Fetch();
    // No frame has run since the first call, so that fetch is still under way. The second fails at
    // once instead of queueing, and the first must still succeed.
    Task<> second = client.Fetch();
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_THROW(second.Result(), std::runtime_error);
    ASSERT_TRUE(RunUntilCompleted(engine, first));
    EXPECT_NO_THROW(first.Result());
}

TEST(RemoteConfigClient, TheModuleReadsTheShippedConfiguration) {
    TestEngine engine;
    SdkModule* module = SdkModule::Current();
    ASSERT_NE(module, nullptr);
    // The tests' own assets carry no Sdk folder, so nothing is configured.
    EXPECT_EQ(module->RemoteConfig().Settings().address, "");

    const auto shipped = std::filesystem::path(SORTIE_REAL_ASSETS) / "Sdk";
    const auto settings = ReadSdkConfig<RemoteConfigSettings>(shipped / "remote-config.json");
    // The client's folder is the one the settings were read from, so a relative file address in
    // them resolves beside them.
    RemoteConfigClient client(settings, shipped);
    ASSERT_EQ(FetchAndActivate(engine, client), "");
    // Only the key's presence is checked, so changing the shipped number does not break this test.
    EXPECT_TRUE(client.GetText("InterstitialInterval").has_value());
}

}  // namespace
}  // namespace engine::sdk
