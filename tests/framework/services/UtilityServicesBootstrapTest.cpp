// The master switches of the utility services: the project bootstrap registers each one in its
// place of the fixed order and sets all of them up without an error line, on the test assets
// and on the game's own settings, translations and mixer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogKind.h"
#include "engine/scene/Resources.h"
#include "framework/core/ProjectBehaviourBase.h"
#include "framework/services/IAudioService.h"
#include "framework/services/IDateTimeService.h"
#include "framework/services/ILocalizationService.h"
#include "framework/services/INotificationService.h"
#include "framework/services/INumbersService.h"
#include "framework/services/IRandomService.h"
#include "framework/services/ISocialService.h"
#include "framework/services/IVibrationService.h"
#include "framework/services/LocalizationExtensions.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FrameworkTestEngine.h"
#include "tests/support/TempDir.h"

namespace norix::servicestest {
namespace {

// Starts the project bootstrap with the utility services switched on and checks that they are
// registered and set up without errors or warnings. One test runs on the test assets and reads the
// registration order from the console. The other assembles an asset tree from the game's own files
// and then tries a translation and a mixer value. Adding the bootstrap component is what starts
// the sequence, so settings, engine and console capture must be in place before it. The subclass
// adds nothing of its own after waking.
class UtilityBootstrap final : public ProjectBehaviourBase {
protected:
    void PostAwake() override {}
};

// The logger mark makes this invalid JSON until Switches replaces it with true or false.
constexpr const char* kSwitches = R"({
    "$type": "NorixSettings", "Debug": true, "LoggerService": %LOGGER%,
    "AudioService": true, "DateTimeService": true, "LocalizationService": true,
    "NotificationService": true, "NumbersService": true, "PreferencesService": true,
    "RandomService": true, "SocialService": true, "VibrationService": true })";

std::string Switches(bool logger) {
    std::string text = kSwitches;
    // The mark is 8 characters long, and exactly those are replaced.
    text.replace(text.find("%LOGGER%"), 8, logger ? "true" : "false");
    return text;
}

// Looks up the eight utility services by interface. The logger is left out because one of the
// tests switches it off.
void ExpectEveryServiceRegistered() {
    Service* container = Service::Container();
    ASSERT_NE(container, nullptr);
    EXPECT_NE(container->GetSingle<IAudioService>(), nullptr);
    EXPECT_NE(container->GetSingle<IDateTimeService>(), nullptr);
    EXPECT_NE(container->GetSingle<ILocalizationService>(), nullptr);
    EXPECT_NE(container->GetSingle<INotificationService>(), nullptr);
    EXPECT_NE(container->GetSingle<INumbersService>(), nullptr);
    EXPECT_NE(container->GetSingle<IRandomService>(), nullptr);
    EXPECT_NE(container->GetSingle<ISocialService>(), nullptr);
    EXPECT_NE(container->GetSingle<IVibrationService>(), nullptr);
}

// Recovers the service names in the order they were logged. From a line containing "Project
// service 'AudioService' registered" it takes the text between the quotes, and lines without both
// parts are skipped.
std::vector<std::string> Registered(const engine::testing::ConsoleCapture& console) {
    std::vector<std::string> names;
    const std::string lead = "Project service '";
    for (const auto& line : console.Lines()) {
        const std::size_t at = line.text.find(lead);
        if (at != std::string::npos && line.text.find("' registered", at) != std::string::npos) {
            const std::size_t start = at + lead.size();
            names.push_back(line.text.substr(start, line.text.find('\'', start) - start));
        }
    }
    return names;
}

TEST(UtilityServicesBootstrap, EverySwitchRegistersItsServiceInTheFixedOrder) {
    auto engine = testing::FrameworkTestEngine::WithNorixSettings(Switches(true));
    // Has to exist before the component is added, or the registration lines would be missed.
    engine::testing::ConsoleCapture console;
    auto& bootstrap = engine::GameObject::Create("Bootstrap").AddComponent<UtilityBootstrap>();
    // The sequence must already be complete here, as the test runs no frames to let it finish.
    ASSERT_TRUE(bootstrap.StartSequence().IsCompleted());
    ExpectEveryServiceRegistered();
    // The logger comes first and the rest follow in alphabetical order. The comparison fails on a
    // missing, extra or moved service.
    EXPECT_EQ(Registered(console),
              (std::vector<std::string>{"LoggerService", "AudioService", "DateTimeService",
                                        "LocalizationService", "NotificationService",
                                        "NumbersService", "PreferencesService", "RandomService",
                                        "SocialService", "VibrationService"}));
    EXPECT_EQ(console.Count(engine::LogKind::Error), 0);
    EXPECT_EQ(console.Count(engine::LogKind::Warning), 0);
}

TEST(UtilityServicesBootstrap, TheGamesOwnAssetsSetUpWithoutAnErrorLine) {
    // Declared before the engine, so the directory outlives the engine that reads from it.
    engine::testing::TempDir assets;
    const auto real = std::filesystem::path(SORTIE_REAL_ASSETS) / "Resources";
    const auto into = assets / "Resources";
    // Also creates the parent folder, and it must come first because the copies below need their
    // target directory to exist.
    std::filesystem::create_directories(into / "Norix");
    for (const char* folder : {"Translations", "Audio"}) {
        // Without the recursive option the contents of nested folders would not be copied.
        std::filesystem::copy(real / folder, into / folder,
                              std::filesystem::copy_options::recursive);
    }
    for (const char* settings :
         {"AudioSettings", "DateTimeSettings", "LocalizationSettings", "NotificationSettings",
          "NumbersSettings", "RandomSettings", "SocialSettings", "VibrationSettings"}) {
        const std::string file = std::string(settings) + ".json";
        std::filesystem::copy_file(real / "Norix" / file, into / "Norix" / file);
    }
    // Two files are written by the test instead of being copied: these preferences settings and
    // the master switches with the logger off. Each temporary stream closes at the end of its
    // statement, so the files are complete when the engine starts.
    std::ofstream(into / "Norix" / "PreferencesSettings.json")
        << R"({ "$type": "PreferencesSettings" })";
    std::ofstream(into / "NorixSettings.json") << Switches(false);

    testing::FrameworkTestEngine engine(assets.Path());
    engine::testing::ConsoleCapture console;
    engine::GameObject::Create("Bootstrap").AddComponent<UtilityBootstrap>();
    // Checked directly after the component is added, so the bootstrap must have registered the
    // services by then.
    ExpectEveryServiceRegistered();
    EXPECT_EQ(console.Count(engine::LogKind::Error), 0);
    EXPECT_EQ(console.Count(engine::LogKind::Warning), 0);

    auto& localization = *Service::Container()->GetSingle<ILocalizationService>();
    // Sets the language explicitly, so the expected text doesn't depend on the one chosen at
    // startup. Switching to Russian afterwards shows that lookups follow the change.
    localization.SetLanguage(LanguageId::English);
    EXPECT_EQ(LocalizationExtensions::ToLocalization("Vk"), "VK");
    localization.SetLanguage(LanguageId::Russian);
    EXPECT_EQ(LocalizationExtensions::ToLocalization("Vk"), "ВКонтакте");
    // Loads the mixer by its resource path to read the level that setup applied to it.
    auto* mixer = engine::Resources::Current().Load<engine::AudioMixer>("Audio/MainMixer");
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->GetFloat("Music"), -10.0f) << "the stored default reached the mixer";
}

}  // namespace
}  // namespace norix::servicestest
