// Every framework service of the build switched on at once: they register in the bootstrap's
// fixed order and set up without a single error or warning line.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/core/ProjectBehaviourBase.h"
#include "framework/core/ScopedServiceFactory.h"
#include "framework/core/Service.h"
#include "framework/persistence/SaveLoadService.h"
#include "tests/framework/core/TestBootstraps.h"
#include "tests/framework/sdk/SdkServicesTestSupport.h"
#include "tests/support/FrameworkTestEngine.h"

namespace norix::coretest {
namespace {

using sdktest::Lines;

// Starts one bootstrap with all the service switches of the settings on, steps frames until its
// start sequence is done, and reads the registration order back from the captured console lines.
// The save service is a template over the data it stores, so the test supplies it through a
// factory registered by name, with this small record as the data. That factory and the console
// capture must both exist before the bootstrap object is created, or its registrations would miss
// the one and escape the other.
struct AllServicesRecord {
    int Runs = 0;

    template <class V>
    void Reflect(V& v) {
        v("Runs", Runs);
    }
};

// The service is registered under its interface type, and the container takes ownership through
// the unique_ptr.
void RegisterRecordSaveLoad(ProjectBehaviourBase&, Service& container) {
    container.RegisterSingle<ISaveLoadService<AllServicesRecord>>(
        std::make_unique<SaveLoadService<AllServicesRecord>>(), ServiceType::Project);
}

TEST(AllFrameworkServices, SetUpInTheBootstrapOrderWithoutAnErrorOrWarningLine) {
    ScopedServiceFactory saveLoad("SaveLoadService", &RegisterRecordSaveLoad);
    auto engine = testing::FrameworkTestEngine::WithNorixSettings(R"({
        "$type": "NorixSettings", "Debug": true,
        "LoggerService": true, "FirebaseAppService": true, "FirebaseRemoteConfig": true,
        "AppMetricaService": true, "AudioService": true, "CasService": true,
        "CoroutineRunnerService": true, "DateTimeService": true, "FactoryService": true,
        "LocalizationService": true, "NotificationService": true, "NumbersService": true,
        "PreferencesService": true, "RandomService": true, "SaveLoadService": true,
        "SceneLoaderService": true, "SocialService": true, "StateMachineService": true,
        "VibrationService": true })");
    // Created after the engine, so lines from engine start-up are not counted, and before the
    // bootstrap, so its registration lines are.
    engine::testing::ConsoleCapture console;
    Journal journal;
    auto& bootstrap =
        engine::GameObject::Create("Bootstrap")
            .AddComponent<RecordingProjectBehaviour>(journal, [](RecordingProjectBehaviour&) {});
    ASSERT_TRUE(
        sdktest::StepUntil(*engine, [&] { return bootstrap.StartSequence().IsCompleted(); }));
    // Completed does not mean succeeded: asking for the result brings out an exception that ended
    // the sequence.
    EXPECT_NO_THROW(bootstrap.StartSequence().Result());
    EXPECT_EQ(journal, Lines{"PostAwake"});

    Lines registered;
    const std::string head = "[Debug] Project service '";
    for (const std::string& line : sdktest::Texts(console)) {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        if (line.rfind(head, 0) == 0 && line.find("' registered.") != std::string::npos) {
            // Takes the text between the quotes: "[Debug] Project service 'AudioService'
            // registered." gives AudioService.
            registered.push_back(
                line.substr(head.size(), line.find('\'', head.size()) - head.size()));
        }
    }
    // Stops the test on a wrong count, because index 14 is used next.
    ASSERT_EQ(registered.size(), 19u) << ::testing::PrintToString(registered);
    // Index 14 is the save service, whose logged name may go on after the template's own name.
    // Only the first 15 characters, the length of "SaveLoadService", are compared.
    registered[14] = registered[14].substr(0, std::string("SaveLoadService").size());
    EXPECT_EQ(
        registered,
        (Lines{"LoggerService", "FirebaseAppService", "FirebaseRemoteConfigService",
               "AppMetricaService", "AudioService", "CasService", "CoroutineRunnerService",
               "DateTimeService", "FactoryService", "LocalizationService", "NotificationService",
               "NumbersService", "PreferencesService", "RandomService", "SaveLoadService",
               "SceneLoaderService", "SocialService", "StateMachineService", "VibrationService"}));
    EXPECT_EQ(console.Count(engine::LogKind::Error), 0)
        << ::testing::PrintToString(sdktest::Texts(console));
    EXPECT_EQ(console.Count(engine::LogKind::Warning), 0);
    EXPECT_EQ(Service::Container()->Count(), 19u);
}

}  // namespace
}  // namespace norix::coretest
