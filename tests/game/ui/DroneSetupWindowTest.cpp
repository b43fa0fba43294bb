// The drone set-up window on a running mission: it shows the stored set-up, its carousels
// switch between their two values, its sliders keep to their ranges, Cancel drops the working
// copy, Apply stores it and reports "DroneSetupData", and the preview carries the warhead.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "framework/core/StringExtensions.h"
#include "game/core/DroneSetupFields.h"
#include "game/core/IDroneSetupService.h"
#include "game/core/SetupRates.h"
#include "game/ui/RateGraph.h"
#include "tests/game/support/SetupFieldValues.h"
#include "tests/game/ui/MissionUiGame.h"

namespace game {
namespace {

using testing::MissionUiGame;
using testing::Strings;

constexpr std::string_view kWindow = "DroneSetupWindow";

// Builds a path relative to the window: Row("Fov", "Value") gives "Panel/Rows/Fov/Value".
std::string Row(std::string_view row, std::string_view part) {
    return "Panel/Rows/" + std::string(row) + "/" + std::string(part);
}

// Translations of the option names as the tests read them.
void OptionTexts(const testing::fs::path& assets) {
    // An option's name is its key followed by " T". A label left untranslated therefore fails the
    // comparison, and a test can build the expected text from the enum value alone.
    testing::SetTranslations(assets, "English",
                             {{"Kamikaze", "Kamikaze T"},
                              {"KamikazeDescription", "Kamikaze D"},
                              {"Striker", "Striker T"},
                              {"PG7VS", "PG7VS T"},
                              {"OG7", "OG7 T"},
                              {"TBG7B", "TBG7B T"},
                              {"On", "On T"},
                              {"Off", "Off T"},
                              {"Casual", "Casual T"},
                              {"Angle", "Angle T"},
                              {"Horizon", "Horizon T"},
                              {"Acro", "Acro T"},
                              {"Classic", "Classic T"},
                              {"Gentle", "Gentle T"},
                              {"Freestyle", "Freestyle T"},
                              {"Race", "Race T"}});
}

// A started mission game together with its set-up service. Tests that go through several cases
// build one for each case, so that no stored set-up carries over to the next.
class SetupGame {
public:
    // The edit is captured by copy and runs after the translations are written, so a test's own
    // files have the last word. It may be empty, and calling an empty std::function would throw,
    // hence the check.
    explicit SetupGame(const testing::AssetsEdit& edit = {})
        : _game("English", [edit](const testing::fs::path& assets) {
              OptionTexts(assets);
              if (edit) {
                  edit(assets);
              }
          }) {
        _game.Start();
        _setup = _game.Get<IDroneSetupService>();
        // A constructor cannot use ASSERT_NE, which returns from its function, so a missing
        // service is recorded as a failure here and does not stop the test.
        EXPECT_NE(_setup, nullptr);
    }

    MissionUiGame& Game() { return _game; }
    IDroneSetupService& Setup() { return *_setup; }
    void Open() { _game.Open(WindowId::DroneSetupWindow); }
    bool Click(std::string_view path) { return _game.Click(kWindow, path); }
    std::string Text(std::string_view path) { return _game.Text(kWindow, path); }
    // Drags along a slider past one of its ends (staying on the screen).
    void DragToEnd(std::string_view row, bool toMax) {
        const std::string path = MissionUiGame::Path(kWindow, Row(row, "Slider"));
        // A failed assertion leaves this helper only, not the test that called it. The distance is
        // meant to overshoot, so that the slider's own limit decides the value and not the pixels
        // dragged.
        ASSERT_TRUE(_game.Ui().Drag(path, {toMax ? 600.0f : -600.0f, 0.0f}));
        // Runs a frame after the drag, before the caller reads the label.
        _game.Game().Frames(1);
    }
    Strings Events() { return _game.Game().AnalyticsEvents("DroneSetupData"); }
    // Null when the layout has no such object or the object has no RateGraph. The component
    // belongs to the open window, so look it up again after the window has been closed and
    // reopened.
    const RateGraph* Graph() {
        const engine::GameObject* object =
            _game.Ui().Find(MissionUiGame::Path(kWindow, "Panel/RateGraph/Curves"));
        return object != nullptr ? object->GetComponent<RateGraph>() : nullptr;
    }

private:
    MissionUiGame _game;
    IDroneSetupService* _setup = nullptr;
};

TEST(DroneSetupWindow, ShowsTheStoredSetupAndCancelDropsEveryChange) {
    SetupGame game;
    game.Open();
    EXPECT_EQ(game.Text(Row("Drone", "Name")), "Kamikaze T");
    EXPECT_EQ(game.Text(Row("Drone", "Description")), "Kamikaze D");
    EXPECT_EQ(game.Text(Row("Ammunition", "Name")), "PG7VS T");
    EXPECT_EQ(game.Text(Row("Fps", "Name")), "Off T");
    EXPECT_EQ(game.Text(Row("Movement", "Name")), "Casual T");
    EXPECT_EQ(game.Text(Row("PitchInversion", "Name")), "On T");
    EXPECT_EQ(game.Text(Row("Fov", "Value")), "60.0");
    EXPECT_EQ(game.Text(Row("YawSensitivity", "Value")), "1.5");

    // One change of each kind: a carousel moved forward, one moved back from Casual round to Acro,
    // and a slider at its end. The checks after Cancel need all three to be gone.
    ASSERT_TRUE(game.Click(Row("Drone", "Next")));
    ASSERT_TRUE(game.Click(Row("Movement", "Prev")));
    game.DragToEnd("Fov", true);
    ASSERT_TRUE(game.Click("Panel/Cancel"));
    EXPECT_FALSE(game.Game().Exists(kWindow));
    // Read from the service once the window has closed, so this tests what is stored and not what
    // was on show.
    EXPECT_EQ(game.Setup().GetDroneId(), DroneId::Kamikaze);
    EXPECT_EQ(game.Setup().GetMovementId(), MovementId::Casual);
    EXPECT_FLOAT_EQ(game.Setup().FOV(), 60.0f);
    EXPECT_TRUE(game.Events().empty());
}

TEST(DroneSetupWindow, ApplyStoresEveryChoiceAndReportsItOnce) {
    SetupGame game;
    game.Open();
    // Next moves each of these off its starting value: Kamikaze to Striker, PG7VS to OG7, Off to
    // On, Casual to Angle and On to Off. The checks after Apply would otherwise pass on a value
    // that was never stored.
    for (const char* row : {"Drone", "Ammunition", "Fps", "Movement", "PitchInversion"}) {
        ASSERT_TRUE(game.Click(Row(row, "Next"))) << row;
    }
    struct Slider {
        const char* row;
        bool toMax;
        const char* label;
    };
    // Some sliders go to the upper end and some to the lower, so both limits are exercised. The
    // label is the limit as the window prints it, with one decimal; the same numbers are expected
    // from the service below.
    const Slider sliders[] = {{"CameraAngle", true, "30.0"},
                              {"Fov", false, "40.0"},
                              {"YawSensitivity", true, "3.0"},
                              {"PitchSensitivity", false, "0.5"},
                              {"RollSensitivity", true, "3.0"}};
    for (const Slider& s : sliders) {
        game.DragToEnd(s.row, s.toMax);
        EXPECT_EQ(game.Text(Row(s.row, "Value")), s.label) << s.row << " keeps to its range";
    }
    EXPECT_EQ(game.Text(Row("Movement", "Name")), "Angle T") << "the next mode after Casual";
    ASSERT_TRUE(game.Click("Panel/Apply"));
    EXPECT_FALSE(game.Game().Exists(kWindow));

    IDroneSetupService& setup = game.Setup();
    EXPECT_EQ(setup.GetDroneId(), DroneId::Striker);
    EXPECT_EQ(setup.GetAmmunitionId(), AmmunitionId::OG7);
    EXPECT_EQ(setup.FPS(), SetupBool::On);
    EXPECT_EQ(setup.GetMovementId(), MovementId::Angle);
    EXPECT_EQ(setup.PitchInversion(), SetupBool::Off);
    EXPECT_FLOAT_EQ(setup.CameraAngle(), 30.0f);
    EXPECT_FLOAT_EQ(setup.FOV(), 40.0f);
    EXPECT_FLOAT_EQ(setup.YawSensitivity(), 3.0f);
    EXPECT_FLOAT_EQ(setup.PitchSensitivity(), 0.5f);
    EXPECT_FLOAT_EQ(setup.RollSensitivity(), 3.0f);
    const Strings events = game.Events();
    // Ten controls were changed but one event is expected, as the report belongs to Apply and not
    // to the single changes. Asserting the size also keeps events[0] below within the list.
    ASSERT_EQ(events.size(), 1u);
    const auto payload = nlohmann::json::parse(events[0]);
    // The report carries the bare enum name, not the translated "Angle T" that the row shows.
    EXPECT_EQ(payload["Control"], "Angle");
    EXPECT_DOUBLE_EQ(payload["CameraAngle"].get<double>(), 30.0);
    EXPECT_DOUBLE_EQ(payload["FoV"].get<double>(), 40.0);
}

// Three forms of one number are kept apart here: the stored float, the label with one decimal and
// the reported value with two.
TEST(DroneSetupWindow, ApplyWithoutChangesKeepsTheValuesAndRoundsTheReportToEven) {
    struct Case {
        float cameraAngle;
        float fov;
        double reportedAngle;
        double reportedFov;
        const char* angleLabel;
    };
    // The fractions are eighths, which a float holds exactly, so they are true ties at two
    // decimals. 10.125 lies midway between 10.12 and 10.13 and goes to the even 10.12, where
    // rounding half up would give 10.13; 10.375 goes to 10.38, and -0.125 to -0.12.
    const Case cases[] = {
        {10.125f, 60.0f, 10.12, 60.0, "10.1"},
        {10.375f, 60.375f, 10.38, 60.38, "10.4"},
        {-0.125f, 110.0f, -0.12, 110.0, "-0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cameraAngle);
        SetupGame game;
        IDroneSetupService& setup = game.Setup();
        // Stored before the window opens, and away from the starting values (Striker for Kamikaze,
        // On for Off, Acro for Casual), so a window that applied its defaults would be noticed.
        setup.SetDroneSettings(DroneId::Striker, AmmunitionId::OG7, c.cameraAngle, c.fov,
                               SetupBool::On);
        setup.SetMovementSettings(MovementId::Acro, SetupBool::Off, 0.75f, 2.5f, 1.25f);
        game.Open();
        EXPECT_EQ(game.Text(Row("CameraAngle", "Value")), c.angleLabel);
        ASSERT_TRUE(game.Click("Panel/Apply"));
        EXPECT_EQ(setup.GetDroneId(), DroneId::Striker);
        EXPECT_EQ(setup.GetAmmunitionId(), AmmunitionId::OG7);
        // The stored angle must still be 10.125, neither the 10.1 of the label nor the 10.12 of
        // the report.
        EXPECT_FLOAT_EQ(setup.CameraAngle(), c.cameraAngle);
        EXPECT_FLOAT_EQ(setup.FOV(), c.fov);
        EXPECT_EQ(setup.FPS(), SetupBool::On);
        EXPECT_EQ(setup.GetMovementId(), MovementId::Acro);
        EXPECT_EQ(setup.PitchInversion(), SetupBool::Off);
        EXPECT_FLOAT_EQ(setup.YawSensitivity(), 0.75f);
        EXPECT_FLOAT_EQ(setup.PitchSensitivity(), 2.5f);
        EXPECT_FLOAT_EQ(setup.RollSensitivity(), 1.25f);
        const Strings events = game.Events();
        // Applying an unchanged set-up still reports, and does so once.
        ASSERT_EQ(events.size(), 1u);
        const auto payload = nlohmann::json::parse(events[0]);
        EXPECT_EQ(payload["Control"], "Acro");
        EXPECT_DOUBLE_EQ(payload["CameraAngle"].get<double>(), c.reportedAngle);
        EXPECT_DOUBLE_EQ(payload["FoV"].get<double>(), c.reportedFov);
    }
}

// Every Drone and Movement field of the table has a row in the window's layout, which shows the
// value the service holds; the row's change is what Apply stores, and nothing else changes.
TEST(DroneSetupWindow, EveryRowOfTheTableShowsItsValueAndAppliesItsChange) {
    // Static, so that the lambda below can use it without a capture.
    static constexpr std::string_view kRows = "Panel/Rows/";
    // The fields differ in type, so the lambda is generic and runs once for a field. A return or a
    // failed ASSERT inside it ends that field's check, and the walk goes on to the next.
    ForEachSetupField([](const auto& field) {
        using T = typename std::decay_t<decltype(field)>::Type;
        // These groups lie outside what this test claims, which is the Drone and Movement rows.
        if (field.group == SetupGroup::Visual || field.group == SetupGroup::Rates) {
            return;
        }
        SCOPED_TRACE(std::string(field.name));
        const std::string bound = testing::BoundWidget(kWindow, "DroneSetupWindow", field.widget);
        // Must hold before the prefix is cut off: substr throws when the path is shorter than the
        // prefix. A binding of "Panel/Rows/Fov" leaves "Fov", the name Row expects.
        ASSERT_TRUE(bound.starts_with(kRows)) << "the layout binds " << field.widget << " to a row";
        const std::string row = bound.substr(kRows.size());

        SetupGame game;
        IDroneSetupService& setup = game.Setup();
        DroneSetup chosen = setup.GetSetup();
        const T value = testing::OtherSetupValue(chosen.*field.member);
        // The test puts its own value in the field before opening the window, so the row cannot
        // pass by showing a default. The whole set-up is kept in chosen as the base of the
        // comparison at the end.
        chosen.*field.member = value;
        setup.SetSetup(field.group, chosen);
        game.Open();

        std::string shown;
        // Numbers sit on slider rows with a "Value" label, enums on carousel rows with a "Name".
        // The choice is made at compile time because the two kinds of value are turned into text
        // by different calls.
        if constexpr (std::is_floating_point_v<T>) {
            EXPECT_EQ(game.Text(Row(row, "Value")), fmt::format("{:.1f}", value));
            // The value stored above must lie below the slider's upper end, or this drag changes
            // nothing and the EXPECT_NE after Apply fails.
            game.DragToEnd(row, true);
            shown = game.Text(Row(row, "Value"));
        } else {
            EXPECT_EQ(game.Text(Row(row, "Name")), norix::StringExtensions::ToText(value) + " T");
            EXPECT_TRUE(game.Click(Row(row, "Next")));
            shown = game.Text(Row(row, "Name"));
        }
        ASSERT_TRUE(game.Click("Panel/Apply"));

        const T applied = setup.GetSetup().*field.member;
        EXPECT_NE(applied, value) << "the row's change is applied";
        if constexpr (std::is_floating_point_v<T>) {
            // Compared as text with one decimal, since that is as much as the label tells of the
            // number.
            EXPECT_EQ(fmt::format("{:.1f}", applied), shown);
        } else {
            EXPECT_EQ(norix::StringExtensions::ToText(applied) + " T", shown);
        }
        // Starts from the set-up as it was before the window opened and replaces this one field,
        // so comparing the whole struct shows up a change to any other.
        DroneSetup expected = chosen;
        expected.*field.member = applied;
        // The one field with a wanted side effect: applying a preset also replaces the rate
        // curves, so the expected set-up has to take them too.
        if constexpr (std::is_same_v<T, RatesPreset>) {
            SetRates(expected, RatesOfPreset(applied));  // a preset brings its curves
        }
        EXPECT_EQ(setup.GetSetup(), expected) << "no other value changes";
    });
}

TEST(DroneSetupWindow, TheFlightModeCarouselStepsThroughTheFourModesBothWays) {
    struct Case {
        MovementId stored;
        Strings presses;
        const char* shownAfter;
    };
    // The modes form a ring: Casual, Angle, Horizon, Acro and back to Casual. From Acro, Next
    // wraps to Casual, Prev returns to Acro and a second Prev reaches Horizon.
    const Case cases[] = {
        {MovementId::Casual, {"Next"}, "Angle T"},
        {MovementId::Casual, {"Next", "Next"}, "Horizon T"},
        {MovementId::Casual, {"Next", "Next", "Next"}, "Acro T"},
        {MovementId::Casual, {"Next", "Next", "Next", "Next"}, "Casual T"},
        {MovementId::Casual, {"Prev"}, "Acro T"},
        {MovementId::Horizon, {"Prev", "Prev"}, "Casual T"},
        {MovementId::Acro, {"Next", "Prev", "Prev"}, "Horizon T"},
        {MovementId::None, {"Prev"}, "Casual T"},  // nothing the window offers goes to the first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << engine::EnumToString(c.stored) << " then "
                                          << ::testing::PrintToString(c.presses));
        SetupGame game;
        IDroneSetupService& setup = game.Setup();
        // The setter takes all the movement values together, so the others are read back from the
        // service and only the mode changes.
        setup.SetMovementSettings(c.stored, setup.PitchInversion(), setup.YawSensitivity(),
                                  setup.PitchSensitivity(), setup.RollSensitivity());
        game.Open();
        for (const std::string& press : c.presses) {
            ASSERT_TRUE(game.Click(Row("Movement", press)));
        }
        EXPECT_EQ(game.Text(Row("Movement", "Name")), c.shownAfter);
        ASSERT_TRUE(game.Click("Panel/Apply"));
        // The label alone could be right while another mode is stored, so the stored mode is
        // turned into the same text and compared with it.
        EXPECT_EQ(norix::StringExtensions::ToText(setup.GetMovementId()) + " T", c.shownAfter)
            << "Apply flies the mode shown";
    }
}

TEST(DroneSetupWindow, ARatesPresetBringsItsCurvesToTheGraphAndApplyStoresThem) {
    SetupGame game;
    game.Open();
    const RateGraph* graph = game.Graph();
    ASSERT_NE(graph, nullptr) << "the window draws the curves";
    EXPECT_EQ(game.Text(Row("Rates", "Name")), "Classic T");
    EXPECT_FALSE(graph->Shown().IsSet()) << "Classic turns by the sensitivities: no curves";

    ASSERT_TRUE(game.Click(Row("Rates", "Next")));
    // Two steps lead from Classic to Freestyle.
    ASSERT_TRUE(game.Click(Row("Rates", "Next")));
    EXPECT_EQ(game.Text(Row("Rates", "Name")), "Freestyle T");
    const AxisRates freestyle = RatesOfPreset(RatesPreset::Freestyle);
    // Read through the pointer fetched before the clicks, so the open window has to update this
    // same graph and not replace it.
    EXPECT_FLOAT_EQ(graph->Shown().Roll.SuperRate, freestyle.Roll.SuperRate);
    EXPECT_FLOAT_EQ(graph->Shown().Yaw.SuperRate, freestyle.Yaw.SuperRate);
    // The graph already draws Freestyle while the service still holds no curves: the window works
    // on its own copy.
    EXPECT_FALSE(RatesOf(game.Setup().GetSetup()).IsSet()) << "nothing is stored before Apply";

    ASSERT_TRUE(game.Click("Panel/Apply"));
    EXPECT_EQ(game.Setup().GetSetup().RatesPreset, RatesPreset::Freestyle);
    // The curves are stored beside the preset's name, so both are checked; the name alone would
    // not show that its numbers came along.
    const AxisRates stored = RatesOf(game.Setup().GetSetup());
    EXPECT_FLOAT_EQ(stored.Pitch.Rate, freestyle.Pitch.Rate);
    EXPECT_FLOAT_EQ(stored.Yaw.SuperRate, freestyle.Yaw.SuperRate);

    // Opened again, the stored curves are drawn; back to Classic clears them.
    game.Open();
    // Apply closed the window that owned the earlier graph, so that pointer must not be used for
    // the new one.
    graph = game.Graph();
    ASSERT_NE(graph, nullptr);
    EXPECT_FLOAT_EQ(graph->Shown().Roll.Rate, freestyle.Roll.Rate);
    ASSERT_TRUE(game.Click(Row("Rates", "Prev")));
    ASSERT_TRUE(game.Click(Row("Rates", "Prev")));
    EXPECT_EQ(game.Text(Row("Rates", "Name")), "Classic T");
    ASSERT_TRUE(game.Click("Panel/Apply"));
    // Going back to Classic must clear the stored curves as well as the name, or the Freestyle
    // numbers would stay behind.
    EXPECT_FALSE(RatesOf(game.Setup().GetSetup()).IsSet());
}

TEST(DroneSetupWindow, CarouselsSwitchBetweenTheirTwoValuesWithEitherButton) {
    struct Case {
        const char* row;
        // Matters to the Ammunition rows; the other cases pass PG7VS, the value a new game shows.
        AmmunitionId storedAmmunition;
        const char* shownFirst;
        Strings presses;
        const char* shownAfter;
    };
    // TBG7B is shown when it is stored, though the carousel switches between PG7VS and OG7, and
    // Prev takes it to PG7VS. From PG7VS the presses Next, Prev, Next pass OG7 and PG7VS and end
    // on OG7. With two values Prev and Next do the same, so Fps goes from Off to On by Prev.
    const Case cases[] = {
        {"Ammunition", AmmunitionId::TBG7B, "TBG7B T", {"Prev"}, "PG7VS T"},
        {"Ammunition", AmmunitionId::PG7VS, "PG7VS T", {"Next", "Prev", "Next"}, "OG7 T"},
        {"Drone", AmmunitionId::PG7VS, "Kamikaze T", {"Prev", "Next"}, "Kamikaze T"},
        {"Fps", AmmunitionId::PG7VS, "Off T", {"Prev"}, "On T"},
        {"PitchInversion", AmmunitionId::PG7VS, "On T", {"Next"}, "Off T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + c.shownFirst);
        SetupGame game;
        IDroneSetupService& setup = game.Setup();
        // Changes the ammunition alone; the other arguments hand back what the service holds.
        setup.SetDroneSettings(setup.GetDroneId(), c.storedAmmunition, setup.CameraAngle(),
                               setup.FOV(), setup.FPS());
        game.Open();
        EXPECT_EQ(game.Text(Row(c.row, "Name")), c.shownFirst);
        for (const std::string& press : c.presses) {
            ASSERT_TRUE(game.Click(Row(c.row, press)));
        }
        EXPECT_EQ(game.Text(Row(c.row, "Name")), c.shownAfter);
    }
}

TEST(DroneSetupWindow, ThePreviewCarriesTheChosenWarheadWithoutColliders) {
    SetupGame game([](const testing::fs::path& assets) {
        for (const char* id : {"PG7VS", "OG7"}) {
            // The raw strings are cut where the id goes in. For OG7 the prefab reads
            // "Test/WarheadOG7", which has to match the file written below under Resources/Test.
            testing::WriteText(assets / "Resources" / "Services" / "AmmunitionStaticData" /
                                   (std::string(id) + ".json"),
                               R"({ "$type": "AmmunitionStaticData", "AmmunitionId": ")" +
                                   std::string(id) + R"(", "Prefab": "Test/Warhead)" + id +
                                   R"(", "ExplosivePrefab": "" })");
            // The prefab is given a collider on purpose, so that there is one for the preview to
            // switch off.
            testing::WriteText(
                assets / "Resources" / "Test" / ("Warhead" + std::string(id) + ".json"),
                R"({ "$type": "Prefab", "name": "Warhead)" + std::string(id) +
                    R"(", "components": [ { "$type": "BoxCollider" } ] })");
        }
    });
    game.Open();
    const std::string mount = MissionUiGame::Path(kWindow, "Panel/Preview/Drone/Mount");
    // Looks the mount up anew at each call and lists the warheads on it. Without a mount the list
    // is empty, and the comparison with a name fails.
    auto warheads = [&game, &mount] {
        Strings names;
        if (const engine::GameObject* root = game.Game().Ui().Find(mount)) {
            for (const engine::Transform* child : root->GetTransform().Children()) {
                // A replaced warhead can still be a child while its destruction is pending;
                // counting it would give two names after a switch.
                if (!child->GetGameObject().IsDestroyPending()) {
                    names.push_back(child->GetGameObject().GetName());
                    const auto* collider =
                        child->GetGameObject().GetComponent<engine::BoxCollider>();
                    // The collider must be there and be disabled. Testing for an enabled one alone
                    // would also pass if the prefab had lost its collider.
                    EXPECT_TRUE(collider != nullptr && !collider->IsEnabled());
                }
            }
        }
        return names;
    };
    EXPECT_EQ(warheads(), Strings{"WarheadPG7VS"});
    ASSERT_TRUE(game.Click(Row("Ammunition", "Next")));
    EXPECT_EQ(warheads(), Strings{"WarheadOG7"});
    ASSERT_TRUE(game.Click(Row("Ammunition", "Prev")));
    EXPECT_EQ(warheads(), Strings{"WarheadPG7VS"});
}

// Runs on the warhead prefabs the game's assets provide, where colliders may sit at any depth, so
// the whole tree is searched and not just its root.
TEST(DroneSetupWindow, TheGamesOwnWarheadsAreInertOnThePreview) {
    SetupGame game;
    game.Open();
    const engine::GameObject* mount =
        game.Game().Ui().Find(MissionUiGame::Path(kWindow, "Panel/Preview/Drone/Mount"));
    ASSERT_NE(mount, nullptr);
    // The empty string stands for the window as it opened, with no press; "Next" then switches the
    // same window to the other warhead.
    for (const char* press : {"", "Next"}) {
        if (*press != '\0') {
            ASSERT_TRUE(game.Click(Row("Ammunition", press)));
        }
        std::vector<const engine::GameObject*> shown;
        for (const engine::Transform* child : mount->GetTransform().Children()) {
            if (!child->GetGameObject().IsDestroyPending()) {
                shown.push_back(&child->GetGameObject());
            }
        }
        // Asserted before shown[0] is read. Two entries would mean that the old warhead stayed on
        // beside the new one.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->GetName(), *press == '\0' ? "PG7VS" : "OG7");
        EXPECT_EQ(shown[0]->GetLayer(), 5) << "on the UI layer, away from the battlefield";
        // A stack of objects still to visit: one is taken off, its colliders are checked and its
        // children are added, until none is left. The order of the visits does not matter.
        std::vector<const engine::GameObject*> open{shown[0]};
        while (!open.empty()) {
            const engine::GameObject* object = open.back();
            open.pop_back();
            std::vector<engine::Collider*> colliders;
            object->GetComponents(colliders);
            for (const engine::Collider* collider : colliders) {
                // An object without colliders passes; the name in the message tells which part of
                // the warhead failed.
                EXPECT_FALSE(collider->IsEnabled()) << object->GetName();
            }
            for (const engine::Transform* child : object->GetTransform().Children()) {
                open.push_back(&child->GetGameObject());
            }
        }
    }
}

}  // namespace
}  // namespace game
