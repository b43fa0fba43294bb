// The main menu as the menu state opens it: the mission cards in the mission order, the tabs,
// the settings area's language buttons and visual switches, and the about page.

#include "game/ui/MenuWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/AppInfo.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "framework/core/StringExtensions.h"
#include "framework/services/ILocalizationService.h"
#include "framework/services/ISocialService.h"
#include "game/core/DroneSetupFields.h"
#include "game/core/IDroneSetupService.h"
#include "game/core/IMissionService.h"
#include "game/services/MissionStaticData.h"
#include "game/ui/SettingsArea.h"
#include "tests/game/support/SetupFieldValues.h"
#include "tests/game/ui/MenuGame.h"
#include "tests/support/ConsoleCapture.h"

namespace game {
namespace {

using Strings = std::vector<std::string>;
using testing::MenuGame;

// The path is relative to the menu window, so it fits Menu, MenuText and ClickMenu, which put
// kMenu in front; a call through Ui() must add kMenu itself. Card("Column", "Title") gives
// "Content/Missions/Viewport/Cards/Column/Title". Without a part no slash is added, and the path
// names the card itself.
std::string Card(std::string_view mission, std::string_view part = {}) {
    std::string path = std::string(MenuGame::kCards) + std::string(mission);
    if (!part.empty()) {
        path.append("/").append(part);
    }
    return path;
}

TEST(MenuWindow, ShowsOneCardPerMissionInTheMissionOrderWithItsPicturesAndTexts) {
    // Declared before the game boots, so that errors logged while the cards are built count in the
    // last check.
    engine::testing::ConsoleCapture console;
    MenuGame menu;
    menu.Boot();
    auto* mission = menu.Get<IMissionService>();
    ASSERT_NE(mission, nullptr);

    Strings order;
    for (const MissionId id : mission->MissionOrder()) {
        order.push_back(norix::StringExtensions::ToText(id));
    }
    // The order is pinned by name first. Without this, the comparison of the cards below would
    // pass for whatever order the service returned.
    ASSERT_EQ(order, (Strings{"DevPolygon", "LearningCenter", "MountainRoad", "MilitaryBase",
                              "Column", "Factory", "ComingSoon"}));
    EXPECT_EQ(menu.ChildNames(std::string(testing::kMenu) + "Content/Missions/Viewport/Cards"),
              order)
        << "one card per entry, in the order of the mission settings";

    for (const MissionId id : mission->MissionOrder()) {
        const std::string name = norix::StringExtensions::ToText(id);
        const MissionStaticData* data = mission->GetStaticData(id);
        ASSERT_NE(data, nullptr) << name;
        EXPECT_EQ(menu.Menu<engine::ui::Image>(Card(name, "Preview"))->GetSprite(), data->Preview);
        EXPECT_EQ(menu.Menu<engine::ui::Image>(Card(name, "Icon"))->GetSprite(), data->Icon);
        for (const char* part : {"Title", "Description"}) {
            const std::string text = menu.MenuText(Card(name, part));
            EXPECT_FALSE(text.empty() || text.front() == '\'')
                << name << " " << part << ": " << text;
        }
    }
    // Exact wording is checked for three missions only; the loop above asks of every card just
    // that its texts are not empty and do not start with an apostrophe.
    struct Case {
        const char* mission;
        const char* title;
        const char* description;
    };
    const Case cases[] = {
        {"DevPolygon", "Test Range",
         "An open test ground to try out drones, warheads and flight modes."},
        {"Column", "Convoy",
         "A convoy of vehicles is on the move. Stop it before it gets through."},
        {"ComingSoon", "Coming Soon", "A new mission is on its way."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(menu.MenuText(Card(c.mission, "Title")), c.title);
        EXPECT_EQ(menu.MenuText(Card(c.mission, "Description")), c.description);
    }
    EXPECT_EQ(console.Count(engine::LogKind::Error), 0) << "the real templates build cleanly";
}

TEST(MenuWindow, RepeatsGetACardEditorOnlyMissionsAHiddenOneAndUnknownOnesNone) {
    engine::testing::ConsoleCapture console;
    // MenuGame runs this edit after it has put the real window data back, so the menu is the real
    // one and only the mission data differs.
    MenuGame menu("English", [](const std::filesystem::path& assets) {
        const auto services = assets / "Resources" / "Services";
        // Four entries cover three cases at once: DevPolygon is listed twice, Factory loses its
        // data file below, and LearningCenter is rewritten as editor-only.
        testing::WriteText(services / "MissionSettings.json", R"({ "$type": "MissionSettings",
            "MissionOrder": ["DevPolygon", "LearningCenter", "Factory", "DevPolygon"] })");
        std::filesystem::remove(services / "MissionStaticData" / "Factory.json");
        testing::WriteText(services / "MissionStaticData" / "LearningCenter.json",
                           R"({ "$type": "MissionStaticData", "MissionId": "LearningCenter",
                                "Scene": "LearningCenter", "IsEditorOnly": true })");
    });
    menu.Boot();
    const std::string cards = std::string(testing::kMenu) + "Content/Missions/Viewport/Cards";
    // Four entries leave three cards: Factory drops out and the second DevPolygon keeps its place
    // at the end. ChildNames does not look at the active state, so the hidden LearningCenter card
    // is in the list too.
    EXPECT_EQ(menu.ChildNames(cards), (Strings{"DevPolygon", "LearningCenter", "DevPolygon"}))
        << "a mission without data has no card; the others keep their order";
    EXPECT_TRUE(console.Contains("Not found static data by 'Factory'"));
    const engine::GameObject* hidden = menu.Ui().Find(cards + "/LearningCenter");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->ActiveSelf()) << "an editor-only mission is not shown";
}

TEST(MenuWindow, TheComingSoonCardIsDimmedHasNoPlayButtonAndIgnoresTouches) {
    // Must stand before the menu, so that the game boots at this size. It is also destroyed after
    // the menu, which puts 1920 x 1080 back for the next test.
    testing::ScreenSize phone(1080, 2340);  // every card on screen at once
    MenuGame menu;
    menu.Boot();
    for (const char* name : {"DevPolygon", "Factory", "ComingSoon"}) {
        // True for the ComingSoon card alone. The two playable cards run through the same checks
        // with the opposite result, so a menu that dimmed every card would fail.
        const bool dev = std::string_view(name) == "ComingSoon";
        const auto* group = menu.Menu<engine::ui::CanvasGroup>(Card(name));
        ASSERT_NE(group, nullptr) << name;
        EXPECT_FLOAT_EQ(group->GetAlpha(), dev ? 0.5f : 1.0f) << name;
        EXPECT_EQ(group->IsInteractable(), !dev) << name;
        EXPECT_EQ(menu.Menu(Card(name, "Play"))->ActiveSelf(), !dev) << name;
    }
    // ClickMenu reports whether the driver could place the press, not whether anything reacted.
    // True here means the touch did land, which gives the two checks below their meaning; a card
    // off the screen would pass them for nothing.
    ASSERT_TRUE(menu.ClickMenu(Card("ComingSoon"))) << "the card is on the phone's screen";
    EXPECT_EQ(menu.Difficulty(""), nullptr) << "a touch on the dimmed card opens nothing";
    EXPECT_EQ(menu.Get<IMissionService>()->GetMissionId(), MissionId::None);
}

TEST(MenuWindow, DraggingACardScrollsTheListWithoutPlayingTheMission) {
    MenuGame menu;
    menu.Boot();
    const std::string card = std::string(testing::kMenu) + Card("DevPolygon");
    const auto before = menu.Ui().ScreenCenter(card);
    ASSERT_TRUE(before.has_value());
    // Screen y grows upwards, so a positive 300 moves the finger up. The press begins on the card
    // itself, the same place where a plain click would count as a touch of it.
    ASSERT_TRUE(menu.Ui().Drag(card, {0.0f, 300.0f}, 6));
    menu.Game().Frames(1);
    const auto after = menu.Ui().ScreenCenter(card);
    ASSERT_TRUE(after.has_value());
    // The card's centre is measured before and after, so the list has to move by the length of the
    // drag, within one pixel: a centre at y = 500 must end between 799 and 801.
    EXPECT_NEAR(after->y - before->y, 300.0f, 1.0f) << "the list follows the finger up";
    EXPECT_EQ(menu.Difficulty(""), nullptr) << "a drag is no press of the card";
    EXPECT_EQ(menu.Get<IMissionService>()->GetMissionId(), MissionId::None);
}

TEST(MenuWindow, EachTabShowsItsOwnAreaAndMarksItselfSelected) {
    MenuGame menu;
    menu.Boot();
    const Strings tabs{"Missions", "Settings", "Controls", "About"};
    // Walks all four tabs on each call, not just the chosen one, so an area left open or a tab
    // still marked from the step before fails as well.
    auto expectShown = [&](const std::string& shown) {
        for (const std::string& tab : tabs) {
            const bool selected = tab == shown;
            EXPECT_EQ(menu.Menu("Content/" + tab)->ActiveSelf(), selected) << tab;
            const auto* image = menu.Menu<engine::ui::Image>("Tabs/" + tab);
            ASSERT_NE(image, nullptr) << tab;
            EXPECT_EQ(image->GetSprite(),
                      selected ? "Ui/Menu/TabSelected" : "Ui/Menu/TabNotSelected")
                << tab << " with " << shown << " shown";
        }
    };
    expectShown("Missions");  // as the template has it
    // About comes twice, so an area is also shown again after it was left. The last entry matters:
    // the colour check below needs About selected and Missions not.
    for (const char* tab : {"Settings", "About", "Controls", "Missions", "About"}) {
        ASSERT_TRUE(menu.ClickMenu(std::string("Tabs/") + tab));
        expectShown(tab);
    }
    const auto* missions = menu.Menu<engine::ui::Image>("Tabs/Missions");
    const auto* about = menu.Menu<engine::ui::Image>("Tabs/About");
    EXPECT_NE(missions->GetColor(), about->GetColor()) << "the two tints differ";
}

TEST(SettingsArea, TakesOverTheVisualSwitchesOnlyWhenTheAreaIsLeft) {
    MenuGame menu;
    menu.Boot();
    auto* setup = menu.Get<IDroneSetupService>();
    ASSERT_NE(setup, nullptr);
    // Set before the tab is opened, because the area reads the set-up when it is shown. The mix of
    // Off, Off and On means that switches stuck in one position cannot match.
    setup->SetVisualSettings(SetupBool::Off, SetupBool::Off, SetupBool::On);
    ASSERT_TRUE(menu.ClickMenu("Tabs/Settings"));

    struct Switch {
        const char* row;
        // A pointer to the service's getter, so that one loop can compare each switch with its own
        // value through (setup->*s.value)().
        SetupBool (IDroneSetupService::*value)() const;
    };
    const Switch switches[] = {{"Pixelation", &IDroneSetupService::Pixelation},
                               {"Camera4by3", &IDroneSetupService::Camera4by3},
                               {"Interference", &IDroneSetupService::Interference}};
    auto toggle = [&](const char* row) {
        return menu.Menu<engine::ui::Toggle>(std::string("Content/Settings/") + row);
    };
    for (const Switch& s : switches) {
        ASSERT_NE(toggle(s.row), nullptr) << s.row;
        EXPECT_EQ(toggle(s.row)->GetIsOn(), (setup->*s.value)() == SetupBool::On) << s.row;
    }

    // Pixelation back and forth, 4:3 once, interference off.
    for (const char* row : {"Content/Settings/Pixelation", "Content/Settings/Pixelation",
                            "Content/Settings/Camera4by3", "Content/Settings/Interference"}) {
        // From Off, Off, On the four clicks lead to Off, On, Off: Pixelation returns to where it
        // began, Camera4by3 goes on, Interference goes off.
        ASSERT_TRUE(menu.ClickMenu(row));
    }
    EXPECT_TRUE(toggle("Camera4by3")->GetIsOn());
    // The switch already stands at On while the service still holds Off. A change that was stored
    // on each click would show up here.
    EXPECT_EQ(setup->Camera4by3(), SetupBool::Off) << "nothing is stored while the area shows";
    EXPECT_EQ(setup->Interference(), SetupBool::On);

    // Choosing another tab is what leaves the area and hands the three positions to the service
    // together.
    ASSERT_TRUE(menu.ClickMenu("Tabs/Missions"));
    EXPECT_EQ(setup->Pixelation(), SetupBool::Off) << "only the final position counts";
    EXPECT_EQ(setup->Camera4by3(), SetupBool::On);
    EXPECT_EQ(setup->Interference(), SetupBool::Off);

    // Showing the area again reads the set-up afresh.
    setup->SetVisualSettings(SetupBool::On, SetupBool::Off, SetupBool::Off);
    // The switches were left at Off, On, Off and the service now holds On, Off, Off. Pixelation
    // and Camera4by3 therefore have to change, and a switch that kept its old position is caught.
    ASSERT_TRUE(menu.ClickMenu("Tabs/Settings"));
    EXPECT_TRUE(toggle("Pixelation")->GetIsOn());
    EXPECT_FALSE(toggle("Camera4by3")->GetIsOn());
}

// Every Visual field of the table has a switch in the menu's layout that shows the value the
// service holds and hands its new position back when the area is left.
TEST(SettingsArea, EverySwitchOfTheTableShowsItsValueAndTakesItsChange) {
    // The lambda runs once for each field of the table, so a return, or an ASSERT that fails, ends
    // the work on that field only and the next one still gets its turn. Each Visual field boots a
    // game of its own.
    ForEachSetupField([](const auto& field) {
        using T = typename std::decay_t<decltype(field)>::Type;
        if (field.group != SetupGroup::Visual) {
            return;
        }
        SCOPED_TRACE(std::string(field.name));
        // The else branch is compiled only for SetupBool fields, as its comparisons with
        // SetupBool::On need not compile for another type. A Visual field of another type fails
        // the test here instead of being passed over.
        if constexpr (!std::is_same_v<T, SetupBool>) {
            FAIL() << "the settings area shows switches only";
        } else {
            // The widget's path is taken from the window's layout rather than written here. It is
            // relative to the menu window, since Menu and ClickMenu add kMenu to it below.
            const std::string bound =
                testing::BoundWidget("MenuWindow", "SettingsArea", field.widget);
            ASSERT_FALSE(bound.empty()) << "the layout binds " << field.widget;

            MenuGame menu;
            menu.Boot();
            auto* setup = menu.Get<IDroneSetupService>();
            ASSERT_NE(setup, nullptr);
            DroneSetup chosen = setup->GetSetup();
            // Moves the field away from the value the game booted with, so a switch that merely
            // shows the start value does not pass. The other fields of the copy stay as they were.
            chosen.*field.member = testing::OtherSetupValue(chosen.*field.member);
            setup->SetSetup(SetupGroup::Visual, chosen);

            ASSERT_TRUE(menu.ClickMenu("Tabs/Settings"));
            const auto* toggle = menu.Menu<engine::ui::Toggle>(bound);
            ASSERT_NE(toggle, nullptr);
            EXPECT_EQ(toggle->GetIsOn(), chosen.*field.member == SetupBool::On);
            ASSERT_TRUE(menu.ClickMenu(bound));
            ASSERT_TRUE(menu.ClickMenu("Tabs/Missions"));

            // One click turns the switch over: a field stored as On must come back as Off. The
            // whole set-up is compared, so leaving the area may not disturb any other field.
            DroneSetup expected = chosen;
            expected.*field.member =
                chosen.*field.member == SetupBool::On ? SetupBool::Off : SetupBool::On;
            EXPECT_EQ(setup->GetSetup(), expected) << "its switch's change only";
        }
    });
}

TEST(SettingsArea, TheLanguageButtonsSwitchTheLanguageMarkItAndRelabelTheCards) {
    MenuGame menu;
    menu.Boot();
    auto* localization = menu.Get<norix::ILocalizationService>();
    ASSERT_NE(localization, nullptr);
    // Reads both marks anew on each call, English first and Russian second, so exactly one being
    // lit is checked in a single comparison.
    auto marks = [&] {
        return std::pair(menu.Menu("Content/Settings/Languages/English/Mark")->ActiveSelf(),
                         menu.Menu("Content/Settings/Languages/Russian/Mark")->ActiveSelf());
    };
    ASSERT_TRUE(menu.ClickMenu("Tabs/Settings"));
    EXPECT_EQ(marks(), std::pair(true, false));

    // Unlike the visual switches, a language takes effect while the area still shows: the checks
    // up to the next tab click run without leaving it.
    ASSERT_TRUE(menu.ClickMenu("Content/Settings/Languages/Russian"));
    EXPECT_EQ(marks(), std::pair(false, true)) << "the mark moves at once";
    EXPECT_EQ(localization->GetLanguage(), norix::LanguageId::Russian);
    // The same key that MenuGame fills before the boot, so the choice is stored where the
    // localization service looks for it at the next start.
    EXPECT_EQ(menu.Game().Engine().Prefs().GetString("LocalizationSettings"), "Russian");
    EXPECT_EQ(menu.MenuText("Tabs/Missions/Label"), "Миссии") << "fixed labels follow at once";
    EXPECT_EQ(menu.MenuText("Content/Settings/Pixelation/Label"), "Пикселизация");

    // The titles may be read only after this click. The cards were hidden during the change and
    // are relabelled on being shown, unlike the fixed labels above.
    ASSERT_TRUE(menu.ClickMenu("Tabs/Missions"));
    EXPECT_EQ(menu.MenuText(Card("DevPolygon", "Title")), "Полигон")
        << "the cards take the language when they show again";
    EXPECT_EQ(menu.MenuText(Card("MountainRoad", "Description")),
              "Остановите грузовики на узкой горной дороге.");

    ASSERT_TRUE(menu.ClickMenu("Tabs/Settings"));
    ASSERT_TRUE(menu.ClickMenu("Content/Settings/Languages/English"));
    EXPECT_EQ(marks(), std::pair(true, false));
    EXPECT_EQ(localization->GetLanguage(), norix::LanguageId::English);

    // A text that names no language sets the first one, which falls back to the default.
    engine::testing::ConsoleCapture console;
    // Called directly, because no button carries such a text.
    menu.Menu<SettingsArea>("Content/Settings")->SetLang("Klingon");
    // The marks and the service part ways here: the English mark goes out although the language in
    // use stays English.
    EXPECT_EQ(marks(), std::pair(false, false)) << "no mark for a language that is not offered";
    EXPECT_TRUE(console.Contains("Unknown type 'Afrikaans'"));
    EXPECT_EQ(localization->GetLanguage(), norix::LanguageId::English);
}

TEST(SettingsArea, UkrainianAndBelarusianShowTheRussianMark) {
    for (const char* language : {"Ukrainian", "Belarusian"}) {
        SCOPED_TRACE(language);
        // Offered with the Russian translations, so the stored choice stays as it is.
        MenuGame menu(language, [language](const std::filesystem::path& assets) {
            // The raw text is split so that the language can be put in; for Ukrainian the second
            // entry pairs "Ukrainian" with "Translations/Russian". Russian itself is not in the
            // list, so its mark cannot come from Russian being the language in use.
            testing::WriteText(assets / "Resources" / "Norix" / "LocalizationSettings.json",
                               std::string(R"({ "$type": "LocalizationSettings",
                    "DefaultTextAsset": "Translations/English",
                    "TranslationsData": [
                      { "SystemLanguage": "English", "TextAsset": "Translations/English" },
                      { "SystemLanguage": ")") +
                                   language + R"(", "TextAsset": "Translations/Russian" } ] })");
        });
        menu.Boot();
        ASSERT_TRUE(menu.ClickMenu("Tabs/Settings"));
        EXPECT_FALSE(menu.Menu("Content/Settings/Languages/English/Mark")->ActiveSelf());
        EXPECT_TRUE(menu.Menu("Content/Settings/Languages/Russian/Mark")->ActiveSelf());
    }
}

// Stands in for the desktop's opener: records each address it is given.
class RecordingOpener {
public:
    // The order counts: the script is written and closed at the end of its statement, then made
    // executable, and only then named as the opener.
    RecordingOpener() {
        const auto script = _dir.Path() / "opener.sh";
        // Each run appends one line to the log, so several openings are kept in order. The address
        // goes through '%s' and not into the format itself, so one that contains "%20" is recorded
        // unchanged.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << Log().string() << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        engine::SetOpenerProgram(script);
    }
    // Runs before _dir is destroyed, so the engine no longer points at the script when its
    // directory object goes away.
    ~RecordingOpener() { engine::SetOpenerProgram({}); }

    // The script is a process of its own, so the log is read only after the started programs have
    // ended, or after ten seconds with a failed check. If nothing was opened there is no log file,
    // and the list comes back empty.
    Strings Opened() const {
        EXPECT_TRUE(engine::WaitForOpenedPrograms(std::chrono::seconds(10)));
        Strings lines;
        std::ifstream log(Log());
        for (std::string line; std::getline(log, line);) {
            lines.push_back(line);
        }
        return lines;
    }

private:
    // Used both for writing the script and for reading the result, so the two agree on the file.
    std::filesystem::path Log() const { return _dir.Path() / "opened.txt"; }
    engine::testing::TempDir _dir;
};

TEST(AboutArea, ShowsTheVersionAndOneCardPerSocialLinkThatOpensItsAddress) {
    MenuGame menu;
    menu.Boot();
    ASSERT_TRUE(menu.ClickMenu("Tabs/About"));
    EXPECT_EQ(menu.MenuText("Content/About/Version"),
              "Version " + std::string(engine::ApplicationVersion()));

    const auto* social = menu.Get<norix::ISocialService>();
    ASSERT_NE(social, nullptr);
    ASSERT_FALSE(social->GetSocialData().empty()) << "the game lists its links";
    // The expected names come from the service, so the test holds for whatever links the game
    // lists, in their order.
    Strings expected;
    for (const norix::SocialData& data : social->GetSocialData()) {
        expected.push_back(norix::StringExtensions::ToText(data.SocialId));
    }
    const std::string cards = "Content/About/Links/Viewport/Cards/";
    EXPECT_EQ(menu.ChildNames(std::string(testing::kMenu) + cards), expected);
    const norix::SocialData& first = social->GetSocialData().front();
    EXPECT_EQ(menu.MenuText(cards + expected.front() + "/Title"), expected.front())
        << "social names read the same in English";
    EXPECT_EQ(menu.Menu<engine::ui::Image>(cards + expected.front() + "/Icon")->GetSprite(),
              first.Icon);

    // Has to be in place before the card is clicked, or the address would go to the desktop's own
    // opener.
    RecordingOpener opener;
    ASSERT_TRUE(menu.ClickMenu(cards + expected.front()));
    // Compares the whole list, so the click must open one address, once.
    EXPECT_EQ(opener.Opened(), Strings{first.Url});

    // The version line follows a language change when the page shows again.
    menu.Get<norix::ILocalizationService>()->SetLanguage(norix::LanguageId::Russian);
    // The language was changed while the about page was showing, so the page has to be left and
    // opened again before its version line is read.
    ASSERT_TRUE(menu.ClickMenu("Tabs/Missions"));
    ASSERT_TRUE(menu.ClickMenu("Tabs/About"));
    EXPECT_EQ(menu.MenuText("Content/About/Version"),
              "Версия " + std::string(engine::ApplicationVersion()));
    // This is the second showing of the page. Cards added on each showing would double the list:
    // two links would give four names.
    EXPECT_EQ(menu.ChildNames(std::string(testing::kMenu) + cards), expected)
        << "the cards are made once";
}

}  // namespace
}  // namespace game
