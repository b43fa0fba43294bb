// Each utility service names every empty settings field it needs, in order, and goes on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Resources.h"
#include "framework/services/AudioService.h"
#include "framework/services/DateTimeService.h"
#include "framework/services/NumbersService.h"
#include "framework/services/RandomService.h"
#include "framework/services/VibrationService.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FrameworkTestEngine.h"

namespace norix::servicestest {
namespace {

// Empties the required fields of each service's settings and compares the console lines of
// CheckSettings with the expected list, then checks that untouched settings produce no lines.
// Loaded hands out the loaded settings object itself, so a field cleared through it is what the
// service finds later. The order matters: an engine must exist before settings are loaded, and the
// fields are cleared before the service is made.
template <class TSettings>
TSettings& Loaded(const char* path) {
    return *engine::Resources::Current().Load<TSettings>(path);
}

// Builds the expected message, which must match the service's wording character for character.
std::string Line(const char* field, const char* path) {
    return std::string("'") + field + "' cannot be null or empty. Correct the settings file '" +
           path + "'";
}

TEST(SettingsChecks, EveryEmptyFieldIsNamedWithItsSettingsFile) {
    // The steps are stored as functions because the table is built before any engine exists. They
    // run inside the loop, once the resources they load from are available.
    struct Case {
        const char* service;
        std::function<void()> empty;
        std::function<std::unique_ptr<IService>()> make;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"Audio",
         [] {
             auto& s = Loaded<AudioSettings>("Norix/AudioSettings");
             s.PrefsKey.clear();
             // A default-constructed reference stands for the unset mixer.
             s.Mixer = engine::AudioMixerGroupRef();
             s.MixerData.clear();
         },
         [] { return std::make_unique<AudioService>(); },
         {Line("PrefsKey", "Norix/AudioSettings"), Line("Mixer", "Norix/AudioSettings"),
          Line("MixerData", "Norix/AudioSettings")}},
        {"DateTime",
         [] {
             auto& s = Loaded<DateTimeSettings>("Norix/DateTimeSettings");
             s.Short.clear();
             s.Average.clear();
         },
         [] { return std::make_unique<DateTimeService>(); },
         {Line("Short", "Norix/DateTimeSettings"), Line("Average", "Norix/DateTimeSettings")}},
        {"Numbers",
         [] {
             auto& s = Loaded<NumbersSettings>("Norix/NumbersSettings");
             s.Names.clear();
             s.Alphabet.clear();
         },
         [] { return std::make_unique<NumbersService>(); },
         {Line("Names", "Norix/NumbersSettings"), Line("Alphabet", "Norix/NumbersSettings")}},
        {"Random",
         [] {
             auto& s = Loaded<RandomSettings>("Norix/RandomSettings");
             s.Chars.clear();
             s.Nicknames.clear();
         },
         [] { return std::make_unique<RandomService>(); },
         {Line("Chars", "Norix/RandomSettings"), Line("Nicknames", "Norix/RandomSettings")}},
        {"Vibration",
         [] { Loaded<VibrationSettings>("Norix/VibrationSettings").VibrationData.clear(); },
         [] { return std::make_unique<VibrationService>(); },
         {Line("VibrationData", "Norix/VibrationSettings")}},
    };
    for (const Case& c : cases) {
        // A new engine for each case keeps the fields emptied in one from carrying over to the
        // next.
        testing::FrameworkTestEngine engine;
        c.empty();
        const std::unique_ptr<IService> service = c.make();
        // Starts after the service is built, so the lines compared come from CheckSettings and not
        // from construction.
        engine::testing::ConsoleCapture console;
        service->CheckSettings();
        std::vector<std::string> lines;
        for (const auto& line : console.Lines()) {
            lines.push_back(line.text);
        }
        // Comparing whole vectors also fails on an extra line or a different order, and shows that
        // a check goes on after the first empty field.
        EXPECT_EQ(lines, c.lines) << c.service;
    }
}

TEST(SettingsChecks, TheDefaultSettingsPassTheirChecks) {
    testing::FrameworkTestEngine engine;
    engine::testing::ConsoleCapture console;
    // Each service is a temporary that ends with its statement, and all five write to the same
    // capture.
    AudioService().CheckSettings();
    DateTimeService().CheckSettings();
    NumbersService().CheckSettings();
    RandomService().CheckSettings();
    VibrationService().CheckSettings();
    EXPECT_TRUE(console.Lines().empty());
}

}  // namespace
}  // namespace norix::servicestest
