// The SDK's application check: whatever the client or its dependencies do, one line at most
// and the start goes on; the service says whether it is available.

#include "framework/sdk/FirebaseAppService.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/scene/Resources.h"
#include "engine/sdk/RemoteConfigClient.h"
#include "tests/framework/sdk/SdkServicesTestSupport.h"
#include "tests/support/FrameworkTestEngine.h"

namespace norix::sdktest {
namespace {

using engine::sdk::RemoteConfigClient;
using engine::sdk::RemoteConfigSettings;

// Runs the check against four kinds of client source. In each, InitAsync must complete without
// throwing, and Instance() must be set exactly when IsAvailable() is true.
TEST(FirebaseAppService, NoClientOrMissingDependenciesLeaveItUnavailableAndTheStartGoesOn) {
    testing::FrameworkTestEngine engine;
    struct Case {
        const char* what;
        std::optional<std::string> address;  // none: obtaining the client throws
        bool available;
        const char* line;
    };
    const Case cases[] = {
        {"no SDK running", std::nullopt, false,
         "Could not check the Firebase dependencies: the remote configuration SDK is not running"},
        {"an address no client can reach", "gopher://example.invalid/values", false,
         "Could not resolve all Firebase dependencies: Unknown"},
        {"a file address", "file://values.json", true, ""},
        {"no address at all", "", true, ""},
    };
    for (const Case& c : cases) {
        std::unique_ptr<RemoteConfigClient> client;
        // Tests whether an address is present, not what it contains, so an empty one still gets a
        // client.
        if (c.address) {
            RemoteConfigSettings settings;
            settings.address = *c.address;
            client = std::make_unique<RemoteConfigClient>(settings, engine.DataDir());
        }
        // The service calls this source itself, so the exception arises inside its own check and
        // not in the test body. The client is captured by reference and declared first, so it
        // outlives the service.
        FirebaseAppService service([&]() -> RemoteConfigClient& {
            if (!client) {
                throw std::runtime_error("the remote configuration SDK is not running");
            }
            return *client;
        });
        EXPECT_FALSE(service.IsAvailable()) << c.what << ": not before the check";
        // Capturing starts just before InitAsync, so Texts holds the lines of this case's check
        // alone.
        engine::testing::ConsoleCapture console;
        const engine::Task<> init = service.InitAsync();
        ASSERT_TRUE(StepUntil(*engine, [&] { return init.IsCompleted(); })) << c.what;
        EXPECT_NO_THROW(init.Result()) << c.what << ": the start goes on";
        EXPECT_EQ(service.IsAvailable(), c.available) << c.what;
        EXPECT_EQ(service.Instance() != nullptr, c.available) << c.what;
        // An empty expected text means no output at all, not one blank line.
        const Lines expected = *c.line != '\0' ? Lines{c.line} : Lines{};
        EXPECT_EQ(Texts(console), expected) << c.what;
    }
}

}  // namespace
}  // namespace norix::sdktest
