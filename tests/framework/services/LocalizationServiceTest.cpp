// The localization service: which file a language gets and what is stored, lookups with and
// without arguments, and the files that fail (a repeated key, text that is no JSON, no file).
#include "framework/services/LocalizationService.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/LogKind.h"
#include "engine/scene/Resources.h"
#include "framework/services/LocalizationExtensions.h"
#include "tests/framework/services/ServicesTestContainer.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FrameworkTestEngine.h"

namespace norix::servicestest {
namespace {

// Serves the lookup by enumeration value: the Russian table translates LowBattery and has no entry
// for NoSignal, so both outcomes can be tested.
enum class Warning { None = 0, LowBattery = 1, NoSignal = 2 };
ENGINE_ENUM_NAMES(Warning, None, LowBattery, NoSignal)

LanguageId gDeviceLanguage = LanguageId::English;

// The service takes a plain function pointer, which cannot capture a fixture, so the language to
// report sits in a namespace variable that tests set before the set-up.
LanguageId DeviceLanguage() {
    return gDeviceLanguage;
}

class LocalizationServiceTest : public ::testing::Test {
protected:
    // Plays a game start on a device with the given language. The subscription comes before Setup
    // because the first load already raises the event. _updateCount runs on across restarts, so a
    // test that starts more than once resets it itself or counts all loads.
    LocalizationService& Start(LanguageId device) {
        gDeviceLanguage = device;
        _container.reset();
        _container = std::make_unique<ServicesTestContainer>(*_engine);
        auto& service = _container->Add<ILocalizationService>(
            std::make_unique<LocalizationService>(&DeviceLanguage));
        _updates = service.OnLocalizationUpdate().Subscribe([this] { ++_updateCount; });
        _container->Setup();
        return service;
    }

    // The "-" tells a choice that was never stored from one that was.
    std::string Stored() { return _engine->Prefs().GetString("LocalizationSettings", "-"); }

    // Changes made through this reference count only if they come before Start, since the set-up
    // is what checks the settings and picks the language.
    LocalizationSettings& Settings() {
        return *engine::Resources::Current().Load<LocalizationSettings>(
            "Norix/LocalizationSettings");
    }

    // The engine is declared first and so destroyed last: the container's services work on its
    // preferences until they are gone.
    testing::FrameworkTestEngine _engine;
    engine::testing::ConsoleCapture _console;
    std::unique_ptr<ServicesTestContainer> _container;
    engine::Subscription _updates;
    int _updateCount = 0;
};

TEST_F(LocalizationServiceTest, TheLanguageChoiceStoresTheLanguageWhoseFileIsUsed) {
    struct Case {
        LanguageId device;
        const char* stored;
        const char* hello;
        const char* why;
    };
    // The stored name is that of the language whose file was used, not of the device: German has
    // no entry, so "English" is stored and "Hello" is shown.
    const Case cases[] = {
        {LanguageId::Russian, "Russian", "Привет", "first of two Russian entries counts"},
        {LanguageId::English, "English", "Hello", "an entry of its own"},
        {LanguageId::German, "English", "Hello", "no entry: the default language"},
        {LanguageId::Ukrainian, "English", "Hello", "an entry without a file counts as none"},
    };
    for (const Case& c : cases) {
        // Without this the choice stored by the previous row would win over the device language of
        // the next one.
        _engine->Prefs().DeleteAll();
        LocalizationService& service = Start(c.device);
        EXPECT_EQ(Stored(), c.stored) << c.why;
        EXPECT_EQ(service.GetTranslation("Hello"), c.hello) << c.why;
        EXPECT_EQ(service.GetLanguage(), *engine::EnumFromString<LanguageId>(c.stored)) << c.why;
        EXPECT_EQ(_updateCount, 1) << c.why;
        _updateCount = 0;
    }
}

TEST_F(LocalizationServiceTest, TheStoredChoiceOutlivesARestartAndBeatsTheDeviceLanguage) {
    Start(LanguageId::English).SetLanguage(LanguageId::Russian);
    // The device still reports English, so Russian can come only from the preferences, the one
    // thing both containers share.
    LocalizationService& restarted = Start(LanguageId::English);
    EXPECT_EQ(restarted.GetLanguage(), LanguageId::Russian);
    EXPECT_EQ(restarted.GetTranslation("Hello"), "Привет");
    EXPECT_TRUE(_console.Contains("Load localization 'Russian'"));
}

TEST_F(LocalizationServiceTest, LookupsFillPlaceholdersAndQuoteMissingKeys) {
    LocalizationService& service = Start(LanguageId::English);
    const FormatArg greeting[] = {"Pilot", 3};
    // 12.345 comes out as "12.3": the text asks for one decimal, and the argument is passed
    // unrounded.
    const FormatArg speed[] = {12.345};
    EXPECT_EQ(service.GetTranslation("Greeting", greeting), "Hello, Pilot! You have 3 drones.");
    EXPECT_EQ(service.GetTranslation("Speed", speed), "12.3 km/h");
    EXPECT_EQ(service.GetTranslation("Greeting"), "Hello, {0}! You have {1} drones.")
        << "without arguments the text is as written";
    EXPECT_EQ(service.GetTranslation("Nowhere"), "'Nowhere'");
    EXPECT_EQ(service.GetTranslation("Nowhere", greeting), "'Nowhere'") << "arguments ignored";
    EXPECT_EQ(service.GetTranslation("hello"), "'hello'") << "keys are case-sensitive";

    // From here on the lookups go through the static helpers, which are given no service and must
    // find the one in the running container. The switch to Russian shows that they see its current
    // table.
    service.SetLanguage(LanguageId::Russian);
    EXPECT_EQ(LocalizationExtensions::ToLocalization("Greeting", "Пилот", 2),
              "Привет, Пилот! У вас 2 дронов.");
    EXPECT_EQ(LocalizationExtensions::ToLocalization(Warning::LowBattery), "Низкий заряд")
        << "an enumeration value is looked up by its name";
    EXPECT_EQ(LocalizationExtensions::ToLocalization(Warning::NoSignal), "'NoSignal'");
    EXPECT_EQ(_console.Count(engine::LogKind::Error), 0);
}

TEST_F(LocalizationServiceTest, LookupsBeforeTheFirstLoadAndWithoutTheServiceQuoteTheKey) {
    gDeviceLanguage = LanguageId::English;
    // Built directly and never set up, so it has no table yet. Start is not called either, so the
    // helper below finds no registered service and falls back to the quoted key as well.
    LocalizationService unloaded(&DeviceLanguage);
    EXPECT_EQ(unloaded.GetTranslation("Hello"), "'Hello'");
    EXPECT_EQ(LocalizationExtensions::ToLocalization("Hello"), "'Hello'");
}

TEST_F(LocalizationServiceTest, ARepeatedKeyKeepsTheEntriesBeforeItAndRaisesNoEvent) {
    LocalizationService& service = Start(LanguageId::English);
    _console.Clear();
    // The file lists First, Hello, Hello again and then Last. Reading stops at the second Hello,
    // which is why First and the first Hello are found and Last is not.
    service.SetLanguage(LanguageId::Belarusian);
    const auto lines = Texts(_console);
    // One line in all: a load that breaks off reports its error and does not log the "Load
    // localization" line of a successful one.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "An item with the same key has already been added. Key: Hello");
    EXPECT_EQ(_console.Count(engine::LogKind::Error), 1);
    EXPECT_EQ(service.GetTranslation("First"), "Першы");
    EXPECT_EQ(service.GetTranslation("Hello"), "Вітаю") << "the first value of the key stays";
    EXPECT_EQ(service.GetTranslation("Last"), "'Last'") << "entries after the repeat are lost";
    EXPECT_EQ(service.GetTranslation("Greeting"), "'Greeting'") << "the old table was cleared";
    EXPECT_EQ(_updateCount, 1) << "only the first load raised the event";
}

TEST(LocalizationServiceFiles, AFileThatCannotBeReadKeepsThePreviousTable) {
    // Works on a copy of the assets because the test writes a file into the folder the service
    // reads.
    auto copy = testing::FrameworkTestEngine::WithNorixSettings(
        R"({ "$type": "NorixSettings", "LoggerService": true })");
    // The array is left open after a comma, so the text cannot be parsed. The stream is a
    // temporary that closes at the end of the statement, so the file is complete before the
    // service opens it.
    std::ofstream(engine::Resources::Current().Root() / "LocalizationTest" / "Broken.json")
        << R"({ "Localization": [ { "Key": "Hello", "Value": "Hola" }, )";
    engine::testing::ConsoleCapture console;
    ServicesTestContainer container(*copy);
    gDeviceLanguage = LanguageId::Russian;
    auto& service =
        container.Add<ILocalizationService>(std::make_unique<LocalizationService>(&DeviceLanguage));
    int updates = 0;
    // The subscription must stay alive as long as events are to be counted, and it is made before
    // Setup so that the Russian load counts as the one expected update.
    const engine::Subscription counting =
        service.OnLocalizationUpdate().Subscribe([&updates] { ++updates; });
    container.Setup();

    // The lines name the folder the game reads, which here is a copy of the assets.
    const std::string folder = (engine::Resources::Current().Root() / "LocalizationTest").string();
    struct Case {
        LanguageId language;
        std::string lineStart;
    };
    const Case cases[] = {
        {LanguageId::Spanish, "Translation file '" + folder + "/Broken.json' cannot be read: "},
        {LanguageId::French, "Translation file '" + folder + "/Absent.json' not found"},
    };
    for (const Case& c : cases) {
        console.Clear();
        service.SetLanguage(c.language);
        ASSERT_EQ(console.Lines().size(), 1u);
        EXPECT_EQ(console.Lines()[0].kind, engine::LogKind::Error);
        // Searching backwards from position 0 matches only at the very start, so this is a prefix
        // test. The rest of the unreadable file's line is the parser's own message and is left
        // open.
        EXPECT_EQ(console.Lines()[0].text.rfind(c.lineStart, 0), 0u) << console.Lines()[0].text;
        EXPECT_EQ(service.GetTranslation("Hello"), "Привет") << "the Russian table stays";
    }
    EXPECT_EQ(updates, 1) << "no event for a file that failed";
}

TEST_F(LocalizationServiceTest, SettingTheCurrentLanguageReloadsAndRaisesTheEventAgain) {
    LocalizationService& service = Start(LanguageId::Russian);
    service.SetLanguage(LanguageId::Russian);
    service.SetLanguage(LanguageId::Russian);
    // One event from the set-up and one from each of the two calls: asking for the language
    // already in use is not skipped.
    EXPECT_EQ(_updateCount, 3);
    // The fallback to the default language works for a switch at run time as it does at the start,
    // and the store again gets the language really used.
    service.SetLanguage(LanguageId::German);
    EXPECT_EQ(service.GetTranslation("Hello"), "Hello");
    EXPECT_EQ(Stored(), "English");
}

TEST_F(LocalizationServiceTest, CheckSettingsNamesEachEmptyFieldAndTheSetUpGoesOn) {
    Settings().PrefsKey.clear();
    Settings().DefaultTextAsset.clear();
    // German has no entry and so leads to the default file, whose name was just emptied. That
    // makes Init report the unassigned file after the two lines of the settings check.
    Start(LanguageId::German);
    const auto lines = Texts(_console);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "'PrefsKey' cannot be null or empty. Correct the settings file "
              "'Norix/LocalizationSettings'");
    EXPECT_EQ(lines[1],
              "'DefaultTextAsset' cannot be null or empty. Correct the settings file "
              "'Norix/LocalizationSettings'");
    EXPECT_TRUE(_console.Contains("Translation file not assigned")) << "Init still ran";
}

}  // namespace
}  // namespace norix::servicestest
