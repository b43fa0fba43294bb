/*
 * Checks the SDK services as the bootstrap assembles them, and the settings assets that ship with
 * the game. The first test turns services on through a settings JSON, runs the start sequence to
 * its end, then reads the registration order from the console and the resulting state from the
 * service singletons and the SDK. The second loads the real assets and compares them with
 * default-constructed settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/scene/Resources.h"
#include "engine/sdk/AdManager.h"
#include "framework/core/NorixServiceFactories.h"
#include "framework/core/SingleService.h"
#include "framework/sdk/AppMetricaSettings.h"
#include "framework/sdk/CasSettings.h"
#include "framework/sdk/FirebaseAppSettings.h"
#include "framework/sdk/FirebaseRemoteConfigSettings.h"
#include "framework/sdk/IAppMetricaService.h"
#include "framework/sdk/ICasService.h"
#include "framework/sdk/IFirebaseAppService.h"
#include "framework/sdk/IFirebaseRemoteConfigService.h"
#include "tests/framework/core/TestBootstraps.h"
#include "tests/framework/sdk/SdkServicesTestSupport.h"
#include "tests/support/FrameworkTestEngine.h"

namespace norix::sdktest {
namespace {

TEST(SdkServices, TheBootstrapSetsThemUpFromTheirSwitchesInOrderWithoutAnError) {
    // Checked first, so that a service without a factory is reported by name rather than as a gap
    // in the registration list further down.
    for (const char* name :
         {"FirebaseAppService", "FirebaseRemoteConfig", "AppMetricaService", "CasService"}) {
        ASSERT_NE(NorixServiceFactories::Find(name), nullptr) << name << " is part of the build";
    }
    auto engine = testing::FrameworkTestEngine::WithNorixSettings(
        R"({ "$type": "NorixSettings", "Debug": true, "LoggerService": true,
             "FirebaseAppService": true, "FirebaseRemoteConfig": true, "AppMetricaService": true,
             "CasService": true, "PreferencesService": true })");
    // Capturing starts before the bootstrap object exists, so the registration lines are all
    // recorded.
    engine::testing::ConsoleCapture console;
    coretest::Journal journal;
    auto& bootstrap = engine::GameObject::Create("Bootstrap")
                          .AddComponent<coretest::RecordingProjectBehaviour>(
                              journal, [](coretest::RecordingProjectBehaviour&) {});
    // The predicate asks the bootstrap for its sequence again on each frame, and the wait ends
    // after 2000 frames at most.
    ASSERT_TRUE(StepUntil(*engine, [&] { return bootstrap.StartSequence().IsCompleted(); }))
        << "the remote configuration is fetched from a file";
    EXPECT_NO_THROW(bootstrap.StartSequence().Result());
    // The single entry shows that the project's own hook ran exactly once.
    EXPECT_EQ(journal, Lines{"PostAwake"});

    Lines registered;
    for (const std::string& line : Texts(console)) {
        if (line.find("' registered. Count services:") != std::string::npos) {
            // Drops the running count, so "… 'CasService' registered. Count services: …" is kept
            // as "… 'CasService' registered." and the comparison depends on names and order alone.
            registered.push_back(line.substr(0, line.find(" Count")));
        }
    }
    // The names are those of the services, not of the switches: `FirebaseRemoteConfig` registers
    // as `FirebaseRemoteConfigService`.
    EXPECT_EQ(registered,
              (Lines{"[Debug] Project service 'LoggerService' registered.",
                     "[Debug] Project service 'FirebaseAppService' registered.",
                     "[Debug] Project service 'FirebaseRemoteConfigService' registered.",
                     "[Debug] Project service 'AppMetricaService' registered.",
                     "[Debug] Project service 'CasService' registered.",
                     "[Debug] Project service 'PreferencesService' registered."}));
    // Prints the whole console on failure, since the count alone would not show which line was the
    // error.
    EXPECT_EQ(console.Count(engine::LogKind::Error), 0) << ::testing::PrintToString(Texts(console));
    EXPECT_EQ(console.Count(engine::LogKind::Warning), 0);

    auto* remote = SingleService<IFirebaseRemoteConfigService>::Instance();
    ASSERT_NE(remote, nullptr);
    // The number 60 arrives as the string "60", which shows that the fetched file, not the `{}` of
    // a failed fetch, reached the service.
    EXPECT_EQ(remote->JsonConfig(),
              std::optional<std::string>(R"({"InterstitialInterval":"60","Other":"abc"})"));
    EXPECT_NE(SingleService<IFirebaseAppService>::Instance(), nullptr);
    ASSERT_NE(SingleService<ICasService>::Instance(), nullptr);
    EXPECT_NE(Sdk().Ads().Manager(), nullptr) << "the ad service built the network's manager";
    EXPECT_TRUE(Sdk().Analytics().IsActivated());
    // The sink has to write inside this engine's data directory, and its file must already exist
    // once start-up is over.
    EXPECT_EQ(Sdk().Analytics().EventsFile().parent_path(), engine.DataDir() / "analytics");
    EXPECT_TRUE(std::filesystem::exists(Sdk().Analytics().EventsFile()));
}

// The game's own assets hold the defaults the services would take without them.
template <class TSettings>
void ExpectDefaults(std::string_view path, const TSettings& expected = TSettings{}) {
    const TSettings* loaded = engine::Resources::Current().Load<TSettings>(path);
    ASSERT_NE(loaded, nullptr) << path;
    // Comparing the serialised text covers all serialised fields at once and shows both versions
    // when they differ. A default changed in code therefore needs the same change in the asset.
    EXPECT_EQ(engine::ToJsonText(*loaded), engine::ToJsonText(expected)) << path;
}

TEST(SdkServices, TheGamesSettingsAssetsHoldTheDefaults) {
    testing::FrameworkTestEngine engine{std::filesystem::path(SORTIE_REAL_ASSETS)};
    ExpectDefaults<CasSettings>("Norix/CasSettings");
    // The local analytics sink takes any key; the game's own keeps the settings check quiet.
    AppMetricaSettings metrics;
    // Only the key departs from the defaults; the remaining fields are still held to them.
    metrics.ApiKey = "sortie-local";
    ExpectDefaults<AppMetricaSettings>("Norix/AppMetricaSettings", metrics);
    ExpectDefaults<FirebaseAppSettings>("Norix/FirebaseAppSettings");
    ExpectDefaults<FirebaseRemoteConfigSettings>("Norix/FirebaseRemoteConfigSettings");
}

}  // namespace
}  // namespace norix::sdktest
