/*
 * Checks how the service turns fetched remote values into one JSON text and that start-up survives
 * each failure tried here. A test points a RemoteConfigClient at a local server, a file or an
 * unusable address, wraps it with From and hands it to the service; Init then steps the engine
 * until InitAsync completes and returns JsonConfig. That value is empty until the fetch ends, and
 * afterwards holds either the served values as strings or an empty object. The last test covers
 * the application service with the SDK's own client.
 */
#include "framework/sdk/FirebaseRemoteConfigService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Resources.h"
#include "engine/sdk/RemoteConfigClient.h"
#include "framework/sdk/FirebaseAppService.h"
#include "tests/framework/sdk/SdkServicesTestSupport.h"
#include "tests/support/FrameworkTestEngine.h"

namespace norix::sdktest {
namespace {

using engine::sdk::RemoteConfigClient;
using engine::sdk::RemoteConfigSettings;
using engine::testing::LocalServer;

// The 5 s timeout bounds a request to a server that does not answer.
RemoteConfigSettings At(std::string address) {
    RemoteConfigSettings settings;
    settings.address = std::move(address);
    settings.timeoutSeconds = 5.0;
    return settings;
}

// The source holds only a reference, so the client must outlive the service. The tests declare the
// client first for that reason.
RemoteConfigSource From(RemoteConfigClient& client) {
    return [&client]() -> RemoteConfigClient& { return client; };
}

class RemoteConfigTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the engine that Resources::Current() needs is
    // already up. Debug is on before a test creates its service.
    RemoteConfigTest() {
        engine::Resources::Current()
            .Load<FirebaseRemoteConfigSettings>("Norix/FirebaseRemoteConfigSettings")
            ->Debug = true;
    }

    // Runs the initialisation to its end; it must never fail.
    const std::optional<std::string>& Init(FirebaseRemoteConfigService& service) {
        // The reference returned below points into the service and stays valid only as long as the
        // service lives.
        const engine::Task<> init = service.InitAsync();
        EXPECT_TRUE(StepUntil(*_engine, [&] { return init.IsCompleted(); }));
        EXPECT_NO_THROW(init.Result()) << "start-up goes on whatever happened";
        return service.JsonConfig();
    }

    testing::FrameworkTestEngine _engine;
    engine::testing::ConsoleCapture _console;
};

// Every value becomes a string whatever its served type: 60 turns into "60" and [1,2] into
// "[1,2]". Failed fetches give "{}", the same text as an answer without values, so the error line
// is what tells them apart.
TEST_F(RemoteConfigTest, WritesEveryServedValueAsAJsonStringInServedOrder) {
    struct Case {
        const char* what;
        int status;
        std::string body;
        std::string json;  // JsonConfig
        bool fails;
    };
    const Case cases[] = {
        {"two values", 200, R"({"InterstitialInterval":60,"Other":"abc"})",
         R"({"InterstitialInterval":"60","Other":"abc"})", false},
        {"no values", 200, "{}", "{}", false},
        {"any type", 200, R"({"Ratio":0.5,"On":true,"List":[1,2]})",
         R"({"Ratio":"0.5","On":"true","List":"[1,2]"})", false},
        {"a quote and a backslash", 200, R"({"Motd":"say \"hi\" \\ bye","Say\"s":"a\tb"})",
         R"({"Motd":"say \"hi\" \\ bye","Say\"s":"a\tb"})", false},
        {"a control character", 200, R"({"Bell":"\u0007"})", R"({"Bell":"\u0007"})", false},
        {"a server error", 500, "oops", "{}", true},
        {"no object", 200, "[1,2]", "{}", true},
    };
    for (const Case& c : cases) {
        LocalServer server;
        // The handler runs on the server's thread and reads `c` by reference; the server lives
        // inside the loop body, so it is gone before the next case.
        server.Http().Get("/config", [&c](const httplib::Request&, httplib::Response& response) {
            response.status = c.status;
            response.set_content(c.body, "application/json");
        });
        server.Start();
        RemoteConfigClient client(At(server.Url("/config")), _engine.DataDir());
        FirebaseRemoteConfigService service(From(client));
        _console.Clear();
        const std::optional<std::string>& json = Init(service);

        ASSERT_TRUE(json.has_value()) << c.what;
        EXPECT_EQ(*json, c.json) << c.what;
        // With exceptions switched off, broken JSON yields a discarded value, which the is_object
        // check below turns into a normal test failure.
        const auto parsed = nlohmann::json::parse(*json, nullptr, false);
        ASSERT_TRUE(parsed.is_object()) << c.what << ": any JSON reader takes it";
        // Compares against the client's own values, so an escaping mistake shows up even where the
        // expected text contains the same mistake.
        for (const auto& entry : client.AllValues()) {
            EXPECT_EQ(parsed.value(entry.key, std::string("<missing>")), entry.text)
                << c.what << ": '" << entry.key << "' reads back as served";
        }
        const Lines errors = Errors(_console);
        if (c.fails) {
            ASSERT_EQ(errors.size(), 1u) << c.what;
            EXPECT_EQ(errors[0].rfind("Failed to fetch remote config: ", 0), 0u) << errors[0];
        } else {
            EXPECT_TRUE(errors.empty()) << c.what;
        }
    }
}

TEST_F(RemoteConfigTest, SaysWhatItDoesInOrderWithItsDebugSwitch) {
    LocalServer server;
    server.Http().Get("/config", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"InterstitialInterval":45})", "application/json");
    });
    server.Start();
    RemoteConfigClient client(At(server.Url("/config")), _engine.DataDir());
    FirebaseRemoteConfigService service(From(client));
    Init(service);
    // The whole console is compared, which fixes the order and rules out extra lines: load,
    // activate, then the built text with 45 written as "45".
    EXPECT_EQ(Texts(_console), (Lines{"Load remote config", "Activate remote config",
                                      R"(Remote config built '{"InterstitialInterval":"45"}')"}));
}

TEST_F(RemoteConfigTest, JsonConfigIsNoneUntilTheFetchHasEnded) {
    // Declared before the server, so it outlives the handler that polls it. It is atomic because
    // the test thread sets it while the server's thread reads it.
    std::atomic<bool> release{false};
    LocalServer server;
    server.Http().Get("/config", [&](const httplib::Request&, httplib::Response& response) {
        while (!release.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        response.set_content(R"({"A":"1"})", "application/json");
    });
    server.Start();
    RemoteConfigClient client(At(server.Url("/config")), _engine.DataDir());
    FirebaseRemoteConfigService service(From(client));
    const engine::Task<> init = service.InitAsync();
    // No frame can begin while the fetch runs (the headless engine steps in lockstep with it),
    // so this is what every frame before the answer sees.
    EXPECT_FALSE(init.IsCompleted()) << "the set-up waits for the fetch";
    // Both checks before the release are EXPECT, not ASSERT: an early return would leave the
    // handler waiting for a release that never comes.
    EXPECT_FALSE(service.JsonConfig().has_value());
    // Must come before any stepping, because the engine holds a frame until the fetch has
    // finished.
    release = true;
    ASSERT_TRUE(StepUntil(*_engine, [&] { return init.IsCompleted(); }));
    EXPECT_EQ(service.JsonConfig(), std::optional<std::string>(R"({"A":"1"})"));
}

TEST_F(RemoteConfigTest, AFailedFetchLeavesAnEmptyObjectAndOneErrorLine) {
    struct Case {
        const char* what;
        std::string address;
        std::string error;
    };
    // An empty `error` means that the text is not fixed, as with a refused connection; only the
    // common prefix is then compared.
    const Case cases[] = {
        {"a missing file", "file://missing.json",
         "Failed to fetch remote config: cannot read the remote configuration file '" +
             (_engine.DataDir() / "missing.json").string() + "'"},
        {"no address", "",
         "Failed to fetch remote config: no remote configuration address is configured"},
        {"nobody listening", "http://127.0.0.1:9/config", ""},
    };
    for (const Case& c : cases) {
        RemoteConfigClient client(At(c.address), _engine.DataDir());
        FirebaseRemoteConfigService service(From(client));
        _console.Clear();
        EXPECT_EQ(Init(service), std::optional<std::string>("{}")) << c.what;
        const Lines errors = Errors(_console);
        ASSERT_EQ(errors.size(), 1u) << c.what;
        if (!c.error.empty()) {
            EXPECT_EQ(errors[0], c.error);
        } else {
            EXPECT_EQ(errors[0].rfind("Failed to fetch remote config: ", 0), 0u) << errors[0];
        }
        // The error comes first and the built line last, so a failed fetch still goes through the
        // step that builds the text.
        EXPECT_EQ(Texts(_console).back(), "Remote config built '{}'");
    }
}

TEST_F(RemoteConfigTest, WithoutTheSdksClientStartUpStillGoesOn) {
    // This source throws when the service asks for the client, so the failure has to be handled
    // inside InitAsync.
    FirebaseRemoteConfigService service([]() -> RemoteConfigClient& {
        throw std::runtime_error("the remote configuration SDK is not running");
    });
    EXPECT_EQ(Init(service), std::optional<std::string>("{}"));
    EXPECT_EQ(Texts(_console),
              (Lines{"Failed to fetch remote config: the remote configuration SDK is not running",
                     "Remote config built '{}'"}));
}

TEST_F(RemoteConfigTest, ReadsTheConfiguredFileThroughTheRunningSdk) {
    // Without a source argument the service takes the client of the running SDK, so this covers
    // the default path that the other tests replace.
    FirebaseRemoteConfigService service;  // Sdk/remote-config.json of the test assets
    EXPECT_EQ(Init(service),
              std::optional<std::string>(R"({"InterstitialInterval":"60","Other":"abc"})"));
    EXPECT_TRUE(Errors(_console).empty());
}

TEST(FirebaseAppService, KeepsTheSdkOnceItsDependenciesAreThere) {
    testing::FrameworkTestEngine engine;
    engine::Resources::Current().Load<FirebaseAppSettings>("Norix/FirebaseAppSettings")->Debug =
        true;
    engine::testing::ConsoleCapture console;
    FirebaseAppService service;
    const engine::Task<> init = service.InitAsync();
    ASSERT_TRUE(StepUntil(*engine, [&] { return init.IsCompleted(); }));
    EXPECT_NO_THROW(init.Result());
    // Compares addresses: the service must hand out the SDK's own client, not a second one.
    EXPECT_EQ(service.Instance(), &Sdk().RemoteConfig());
    EXPECT_EQ(Texts(console), Lines{"Register FirebaseApp"});
}

}  // namespace
}  // namespace norix::sdktest
