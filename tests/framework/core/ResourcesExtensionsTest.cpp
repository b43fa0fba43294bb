/*
 * Checks what loading a settings asset reports when the file is missing and what it yields when
 * the file is there. A missing file gives null or an empty list and one error line, whose advice
 * depends on whether the type belongs to the framework or to the game. That line goes to the
 * console directly, or through the logger service once one is registered. The remaining tests pin
 * the default values of the settings types, which also stand in for fields that a file leaves out.
 */
#include "framework/core/ResourcesExtensions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/LoggerService.h"
#include "framework/core/LoggerSettings.h"
#include "framework/core/NorixSettings.h"
#include "framework/core/Service.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FrameworkTestEngine.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestTypes.h"

namespace norix::coretest {

// A game settings asset: not a framework one, so a missing file asks to be created.
class CoreTestGameSettings final : public engine::Asset {
public:
    int Value = 0;
    template <class V>
    void Reflect(V& v) {
        v("Value", Value);
    }
};
SORTIE_TEST_TYPE(CoreTestGameSettings);

namespace {

using engine::LogKind;

TEST(ResourcesExtensions, AMissingAssetIsReportedWithTheAdviceOfItsKind) {
    // The loaders return different things, a pointer or a list, so each case wraps its call in a
    // function that answers whether nothing was loaded.
    struct Case {
        std::function<bool()> loadIsNone;
        std::string message;
    };
    // Two loaders times two kinds of type. The loader decides between "Resource file" and
    // "Resource files" at the start; the type decides whether the advice is to use the settings
    // checkbox or to create the file.
    const std::vector<Case> cases = {
        {[] {
             return ResourcesExtensions::LoadResources<LoggerSettings>("Norix/LoggerSettings") ==
                    nullptr;
         },
         "Resource file 'Assets/Resources/Norix/LoggerSettings' not found. Select "
         "'Assets/Resources/NorixSettings', enter checkbox on the service you need and click "
         "'Resolve'"},
        {[] {
             return ResourcesExtensions::LoadResources<CoreTestGameSettings>(
                        "Services/UISettings") == nullptr;
         },
         "Resource file 'Assets/Resources/Services/UISettings' not found. Create resource file on "
         "path 'Assets/Resources/Services/UISettings'"},
        {[] {
             return ResourcesExtensions::LoadResourcesAll<CoreTestGameSettings>(
                        "Services/MissionStaticData")
                 .empty();
         },
         "Resource files 'Assets/Resources/Services/MissionStaticData' not found. Create "
         "resource file on path 'Assets/Resources/Services/MissionStaticData'"},
        {[] { return ResourcesExtensions::LoadResourcesAll<LoggerSettings>("Norix").empty(); },
         "Resource files 'Assets/Resources/Norix' not found. Select "
         "'Assets/Resources/NorixSettings', enter checkbox on the service you need and click "
         "'Resolve'"},
    };
    engine::testing::TempDir emptyAssets;
    // The resources folder exists but is empty, so what is missing in each case is the asset and
    // not the folder around it.
    std::filesystem::create_directories(emptyAssets / "Resources");
    testing::FrameworkTestEngine engine(emptyAssets.Path());
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one line below covers this case's load
        // alone.
        engine::testing::ConsoleCapture console;
        EXPECT_TRUE(c.loadIsNone()) << c.message;
        ASSERT_EQ(console.Lines().size(), 1u) << c.message;
        EXPECT_EQ(console.Lines()[0].text, c.message);
        EXPECT_EQ(console.Lines()[0].kind, LogKind::Error);
    }
}

TEST(ResourcesExtensions, TheReportGoesThroughTheLoggerOnceItIsRegistered) {
    engine::testing::TempDir emptyAssets;
    testing::FrameworkTestEngine engine(emptyAssets.Path());
    NorixSettings master;
    LoggerSettings plain;
    // With the date off by default and the time switched off here, the kind is the only prefix
    // left, and the expected text does not depend on a clock.
    plain.Time = false;
    Service container(master);
    // The container is a local variable that stays alive to the end of the test, so the logger is
    // still registered when the load below reports.
    container.RegisterSingle<ILoggerService>(
        std::make_unique<LoggerService>(plain, [] { return LocalDateTime{}; }),
        ServiceType::Project);
    // Created after the registration, so anything written while registering is not counted with
    // the report.
    engine::testing::ConsoleCapture console;
    EXPECT_EQ(ResourcesExtensions::LoadResources<CoreTestGameSettings>("Services/UISettings"),
              nullptr);
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_EQ(console.Lines()[0].text,
              "[Error] Resource file 'Assets/Resources/Services/UISettings' not found. Create "
              "resource file on path 'Assets/Resources/Services/UISettings'");
}

TEST(ResourcesExtensions, AFoundAssetKeepsTheConstructorDefaultsForAbsentFields) {
    // The file sets 90 where the default is 120, and true where the defaults are false, so each of
    // these values shows it was read from the file.
    auto engine = testing::FrameworkTestEngine::WithNorixSettings(
        R"({ "$type": "NorixSettings", "Debug": true, "TargetFrameRate": 90, "PreferencesService": true })");
    engine::testing::ConsoleCapture console;
    const NorixSettings* settings =
        ResourcesExtensions::LoadResources<NorixSettings>("NorixSettings");
    ASSERT_NE(settings, nullptr);
    // A successful load is silent: the report is written only when nothing was found.
    EXPECT_TRUE(console.Lines().empty());
    EXPECT_TRUE(settings->Debug);
    EXPECT_EQ(settings->TargetFrameRate, 90);
    EXPECT_TRUE(settings->PreferencesService);
    EXPECT_EQ(settings->SleepTimeout, -1) << "absent: the default";
    EXPECT_TRUE(settings->LoggerService) << "absent: the default, on";
    EXPECT_FALSE(settings->SaveLoadService);
}

TEST(NorixSettings, DefaultsSwitchOnTheLoggerAlone) {
    const NorixSettings s;
    EXPECT_FALSE(s.Debug);
    EXPECT_FALSE(s.ClearEditorConsole);
    EXPECT_EQ(s.SleepTimeout, -1);
    EXPECT_EQ(s.TargetFrameRate, 120);
    // Gathered in a list so that one loop checks them all; a failure prints the index, counted
    // from 0 in the order written here. The logger is left out because it is the one that is on.
    const std::vector<bool> others = {
        s.AppMetricaService,      s.AudioService,         s.CasService,
        s.CoroutineRunnerService, s.DateTimeService,      s.FactoryService,
        s.FirebaseAppService,     s.FirebaseRemoteConfig, s.LocalizationService,
        s.NotificationService,    s.NumbersService,       s.PreferencesService,
        s.RandomService,          s.SaveLoadService,      s.SceneLoaderService,
        s.SocialService,          s.StateMachineService,  s.VibrationService,
    };
    EXPECT_TRUE(s.LoggerService);
    for (std::size_t i = 0; i < others.size(); ++i) {
        EXPECT_FALSE(others[i]) << "switch " << i;
    }
}

// These defaults shape each logged line, which is why a test that compares whole lines has to
// switch the time off first.
TEST(LoggerSettings, DefaultsStampTheTimeWithMilliseconds) {
    const LoggerSettings s;
    EXPECT_FALSE(s.Date);
    EXPECT_TRUE(s.Time);
    EXPECT_TRUE(s.Millisecond);
    EXPECT_EQ(s.Warning, glm::vec4(1.0f, 0.75f, 0.025f, 1.0f));
}

}  // namespace
}  // namespace norix::coretest
