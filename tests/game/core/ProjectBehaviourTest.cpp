// The game's bootstrap: its services after the framework's, the remote interstitial interval
// with its default, and the menu state it enters with the scene it names.

#include "game/core/ProjectBehaviour.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/SdkModule.h"
#include "framework/core/ScopedServiceFactory.h"
#include "framework/core/ServiceBase.h"
#include "framework/sdk/IFirebaseRemoteConfigService.h"
#include "game/ui/Toast.h"
#include "tests/game/support/BootedGame.h"
#include "tests/support/ConsoleCapture.h"

namespace game {
namespace {

using Strings = std::vector<std::string>;

// What the remote configuration answers in the next start.
std::string& RemoteJson() {
    // The function-local static keeps one string for the whole run, so the reference stays valid
    // and a text set here stays in force for later starts until it is overwritten.
    static std::string json;
    return json;
}

// The remote configuration is an outside service: this one answers the text a test chose.
class StandInRemoteConfig final : public norix::ServiceBase,
                                  public norix::IFirebaseRemoteConfigService {
public:
    const std::optional<std::string>& JsonConfig() const override { return _json; }

private:
    // The text is copied when the service is constructed, so RemoteJson() has to be set before the
    // game boots and a later change does not reach a running service. The optional holds a value
    // even for empty or malformed text.
    std::optional<std::string> _json = RemoteJson();
};

// Has the signature a service factory needs, so its address can be handed to ScopedServiceFactory.
// The container receives ownership of the service through the unique_ptr.
void RegisterStandInRemoteConfig(norix::ProjectBehaviourBase&, norix::Service& container) {
    container.RegisterSingle<norix::IFirebaseRemoteConfigService>(
        std::make_unique<StandInRemoteConfig>(), norix::ServiceType::Project);
}

// Gives -1 when there is no ad manager. No case in the table expects -1, so a missing manager
// shows as a failed comparison instead of a null dereference.
int AppliedInterstitialInterval() {
    engine::sdk::AdManager* ads = engine::sdk::SdkModule::Current()->Ads().Manager();
    return ads != nullptr ? ads->InterstitialInterval() : -1;
}

// Each row boots a new game with another remote text. Three outcomes are told apart: a usable
// value is applied, a value that is absent, null, "0" or in unparsable text falls back quietly,
// and any other unusable value falls back with a warning. The upper bound is inclusive, so "3600"
// is applied and "3601" is refused, and fractions are cut to whole seconds, so 45.4 becomes 45.
TEST(ProjectBehaviour, TakesTheRemoteIntervalAsTextOrNumberElseTheSceneDefault) {
    struct Case {
        const char* remote;
        int applied;
        // Either the log line to look for, or the marker "outside", which is no log text but says
        // that the value is refused with a warning and the default of 90 is logged.
        const char* line;
    };
    // The scene's default is 90.
    const Case cases[] = {
        {R"({"InterstitialInterval":"60"})", 60, "[Debug] Load remote 60"},
        {R"({"InterstitialInterval":60})", 60, "[Debug] Load remote 60"},
        {"{}", 90, "[Debug] Load default 90"},
        {R"({"InterstitialInterval":"x"})", 90, "outside"},
        {R"({"InterstitialInterval":"0"})", 90, "[Debug] Load default 90"},
        {R"({"InterstitialInterval":null})", 90, "[Debug] Load default 90"},
        {"not json", 90, "[Debug] Load default 90"},
        {R"({"InterstitialInterval":"3600"})", 3600, "[Debug] Load remote 3600"},
        {R"({"InterstitialInterval":"1e2"})", 100, "[Debug] Load remote 100"},
        {R"({"InterstitialInterval":45.4})", 45, "[Debug] Load remote 45"},
        {R"({"InterstitialInterval":"-5"})", 90, "outside"},
        {R"({"InterstitialInterval":-5})", 90, "outside"},
        {R"({"InterstitialInterval":1e9})", 90, "outside"},
        {R"({"InterstitialInterval":"1e9"})", 90, "outside"},
        {R"({"InterstitialInterval":"3601"})", 90, "outside"},
        {R"({"InterstitialInterval":"60s"})", 90, "outside"},
        {R"({"InterstitialInterval":true})", 90, "outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote);
        RemoteJson() = c.remote;
        // Declared before the game, so it is destroyed after it and the substitute stays
        // registered for the game's whole life. It ends with the iteration, and the next row
        // registers anew.
        norix::ScopedServiceFactory remote("FirebaseRemoteConfig", &RegisterStandInRemoteConfig);
        testing::BootedGame game;
        // The capture has to exist before Boot(), because the lines checked below are written
        // during the start.
        engine::testing::ConsoleCapture console;
        game.Boot();
        EXPECT_EQ(AppliedInterstitialInterval(), c.applied);
        // The string_view makes this a comparison of characters; comparing the two const char
        // pointers would compare addresses.
        const bool refused = std::string_view(c.line) == "outside";
        EXPECT_TRUE(console.Contains(refused ? "[Debug] Load default 90" : c.line));
        // Comparing the two booleans checks both directions: the warning must appear for a refused
        // value and must be absent for an accepted or quietly defaulted one.
        EXPECT_EQ(console.Contains("is no number of seconds within 0..3600; the default is used"),
                  refused)
            << "one warning exactly when a given value is refused";
        EXPECT_TRUE(console.Contains("[Warning] Temp logic, need refactoring"));
        EXPECT_EQ(game.Windows().size(), 1u) << "the start went on into the menu";
    }
}

// The class names of the container's registration lines, in order.
Strings Registered(const engine::testing::ConsoleCapture& console) {
    // The name is whatever stands between the quote that ends this head and the next quote, so
    // "[Debug] Project service 'UIService' registered" yields UIService.
    const std::string head = "[Debug] Project service '";
    Strings names;
    for (const auto& line : console.Lines()) {
        const auto at = line.text.find(head);
        // Both parts must be present, so a line that shares the head but reports something other
        // than a registration is left out.
        if (at != std::string::npos && line.text.find("' registered") != std::string::npos) {
            const auto begin = at + head.size();
            names.push_back(line.text.substr(begin, line.text.find('\'', begin) - begin));
        }
    }
    return names;
}

// Gives the index of the first captured line containing the text, or the number of lines when
// there is none. In an order check a missing earlier line therefore gets the largest index and
// cannot pass as coming first.
std::size_t IndexOf(const engine::testing::ConsoleCapture& console, const std::string& part) {
    for (std::size_t i = 0; i < console.Lines().size(); ++i) {
        if (console.Lines()[i].text.find(part) != std::string::npos) {
            return i;
        }
    }
    return console.Lines().size();
}

TEST(ProjectBehaviour, RegistersTheGameServicesAfterTheFrameworkOnesInTheirOrder) {
    // The callback edits the settings in the game's assets folder, so the change has to be made
    // there before Boot() reads them.
    testing::BootedGame game([](const testing::fs::path& assets) {
        const auto file = assets / "Resources" / "NorixSettings.json";
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        // The count 14 is the length of the searched text, quotes and space included. If the text
        // is not found, replace throws std::out_of_range, so the test fails at once instead of
        // running with unchanged settings.
        text.replace(text.find("\"Debug\": false"), 14, "\"Debug\": true");
        testing::WriteText(file, text);
    });
    engine::testing::ConsoleCapture console;
    game.Boot();

    const Strings names = Registered(console);
    // This has to be an ASSERT, since the range of the last eight and the index 14 below rely on
    // the size. With 27 names, indices 0 to 18 are the framework's and 19 to 26 the game's.
    ASSERT_EQ(names.size(), 27u) << "every framework service is switched on, and eight of ours";
    const Strings game8(names.end() - 8, names.end());
    EXPECT_EQ(game8, (Strings{"DroneSetupService", "UIService", "StatisticsService",
                              "MissionService", "GameDifficultyService", "SortieReplayService",
                              "QualityService", "ControllerService"}));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that allows the class name to go on after SaveLoadService.
    EXPECT_EQ(names[14].rfind("SaveLoadService", 0), 0u) << names[14];
    // Registration order alone does not prove initiation order, so the two initiation lines are
    // compared by their place in the log.
    EXPECT_LT(IndexOf(console, "'" + names[14] + "' initiated"),
              IndexOf(console, "'DroneSetupService' initiated"))
        << "the progress is loaded before the set-up reads it";
    EXPECT_FALSE(console.Contains("realization missing"));
}

// The bootstrap scene names Mission5 as the scene to load, and that scene's file is removed. The
// test follows the failure from the log line through the lifted curtain to the notice shown to the
// player, with no menu window opened.
TEST(ProjectBehaviour, AMenuSceneMissingFromTheBuildHasNoFallback) {
    testing::BootedGame game([](const testing::fs::path& assets) {
        testing::WriteText(assets / "Scenes" / "Bootstrap.json",
                           R"({ "$type": "Scene", "objects": [ { "name": "ProjectBehaviour",
                                "components": [ { "$type": "ProjectBehaviour",
                                  "_loadScene": "Mission5",
                                  "_remoteConfigData": { "InterstitialInterval": 90 } } ] } ] })");
        testing::fs::remove(assets / "Scenes" / "Mission5.json");  // a build without it
    });
    engine::testing::ConsoleCapture console;
    ASSERT_TRUE(game.Engine().Scenes().LoadScene("Bootstrap"));
    EXPECT_TRUE(engine::testing::StepUntil(
        game.Engine(), testing::BootedGame::kFrame,
        [&] { return console.Contains("'Mission5' scene not found. Load default scene ''"); },
        2000));
    // The extra frames give a late scene change time to happen, so that still being in Bootstrap
    // means no other scene was loaded.
    game.Frames(30);
    EXPECT_TRUE(game.SceneIs("Bootstrap"));
    EXPECT_TRUE(game.StepUntil([&] { return !game.CurtainUp(); }, 120))
        << "the curtain does not hide the failure for good";
    const Toast* toast = engine::World::Current().FindObjectOfType<Toast>(true);
    ASSERT_NE(toast, nullptr) << "a notice says so";
    EXPECT_EQ(toast->Text(), "This part of the game could not be loaded");
    EXPECT_TRUE(game.Windows().empty());
}

}  // namespace
}  // namespace game
