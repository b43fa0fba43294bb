// The drone set-up restored from the saved progress, its changes, and its three catalogues.

#include "game/services/DroneSetupService.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <type_traits>

#include "engine/runtime/Engine.h"
#include "framework/core/JsonExtensions.h"
#include "game/core/DroneSetupFields.h"
#include "game/core/DroneSetupRanges.h"
#include "game/core/SetupRates.h"
#include "tests/game/support/GameServicesRun.h"
#include "tests/support/ConsoleCapture.h"

namespace game {
namespace {

// Runs of the game on one engine: a restart ends the run (which saves) and starts the next.
struct Game {
    // The service has to be added before Setup runs. The run owns it, and setup is a plain pointer
    // into that run.
    void Start() {
        run.emplace(engine);
        setup = &run->Add<IDroneSetupService>(std::make_unique<DroneSetupService>());
        run->Setup();
    }
    // The reset comes first so that the old run has saved before the new one reads. It also
    // destroys the service, so a pointer taken from setup earlier is dead and has to be fetched
    // again.
    void Restart() {
        run.reset();
        Start();
    }
    // The loaded settings are shared with the service, so a change made here counts from the next
    // Start or Restart. Tests use this to alter a default or turn Debug on.
    DroneSetupSettings& Settings() {
        return *engine->GetResources().Load<DroneSetupSettings>("Services/DroneSetupSettings");
    }
    std::string Stored() { return engine->Prefs().GetString("ProgressData"); }
    // Replaces the whole progress record, so it has to be called before Start, when the service
    // reads it.
    void Store(const std::string& json) {
        engine->Prefs().SetString("ProgressData", json);
        engine->Prefs().Save();
    }

    // Declared before run and so destroyed after it: the run saves as it ends and still needs the
    // engine's preferences then.
    testing::GameTestEngine engine;
    std::optional<testing::GameServicesRun> run;
    DroneSetupService* setup = nullptr;
};

// The set-up as its readers see it, in the shape of the progress record.
ProgressData Current(const IDroneSetupService& setup) {
    // PlayTimeSec is not part of the set-up and keeps its default here, so two results differ just
    // where the set-up differs.
    ProgressData data;
    data.DroneId = setup.GetDroneId();
    data.AmmunitionId = setup.GetAmmunitionId();
    data.CameraAngle = setup.CameraAngle();
    data.FOV = setup.FOV();
    data.FPS = setup.FPS();
    data.MovementId = setup.GetMovementId();
    data.PitchInversion = setup.PitchInversion();
    data.YawSensitivity = setup.YawSensitivity();
    data.PitchSensitivity = setup.PitchSensitivity();
    data.RollSensitivity = setup.RollSensitivity();
    data.Pixelation = setup.Pixelation();
    data.Camera4by3 = setup.Camera4by3();
    data.Interference = setup.Interference();
    data.RatesPreset = setup.GetSetup().RatesPreset;
    SetRates(data, RatesOf(setup.GetSetup()));
    return data;
}

// Records are compared as JSON text, which covers each serialised field at once and shows the
// differing value when a test fails.
std::string Text(const ProgressData& data) {
    return norix::JsonExtensions::ToJson(data);
}

std::vector<std::string> Errors(const engine::testing::ConsoleCapture& console) {
    std::vector<std::string> errors;
    for (const auto& line : console.Lines()) {
        if (line.kind == engine::LogKind::Error) {
            errors.push_back(line.text);
        }
    }
    return errors;
}

TEST(DroneSetupService, AuthoredSettingsHoldTheConstructorDefaults) {
    Game game;
    // The defaults live in two places, the settings asset and the constructor. Changing one
    // without the other fails here.
    EXPECT_EQ(norix::JsonExtensions::ToJson(game.Settings()),
              norix::JsonExtensions::ToJson(DroneSetupSettings{}));
}

TEST(DroneSetupService, FirstRunTakesEverySettingsDefault) {
    Game game;
    game.Start();

    ProgressData expected;
    expected.DroneId = DroneId::Kamikaze;
    expected.AmmunitionId = AmmunitionId::PG7VS;
    expected.CameraAngle = 0.0f;
    expected.FOV = 60.0f;
    expected.FPS = SetupBool::Off;
    expected.MovementId = MovementId::Casual;
    expected.PitchInversion = SetupBool::On;
    expected.YawSensitivity = 1.5f;
    expected.PitchSensitivity = 1.5f;
    expected.RollSensitivity = 1.5f;
    expected.Pixelation = SetupBool::Off;
    expected.Camera4by3 = SetupBool::Off;
    expected.Interference = SetupBool::On;
    expected.RatesPreset = RatesPreset::Classic;  // no curves: Acro turns by the sensitivities
    EXPECT_EQ(Text(Current(*game.setup)), Text(expected));

    // UpdateProgress fills a record it is handed. The play time is set beforehand to show that
    // fields outside the set-up come through untouched.
    ProgressData written;
    written.PlayTimeSec = 42;
    game.setup->UpdateProgress(written);
    expected.PlayTimeSec = 42;
    EXPECT_EQ(Text(written), Text(expected)) << "the play time belongs to another service";
}

TEST(DroneSetupService, ZeroChosenByThePlayerReadsBackAsTheDefault) {
    Game game;
    game.Start();
    // The setters accept 0 although it lies outside the range of the field of view and the
    // sensitivities, and the running game keeps it. It is on the next read that a 0 counts as not
    // set.
    game.setup->SetDroneSettings(DroneId::Striker, AmmunitionId::OG7, 0.0f, 0.0f, SetupBool::On);
    game.setup->SetMovementSettings(MovementId::Acro, SetupBool::On, 0.0f, 2.0f, 0.0f);
    game.Settings().CameraAngle = 15.0f;  // a default a stored 0 can be told from

    game.Restart();
    // The record still holds the zeros after the restart, so the defaults seen below come from the
    // reading, not from the saving.
    const std::string stored = game.Stored();
    EXPECT_NE(stored.find(R"("CameraAngle":0.0,"FOV":0.0)"), std::string::npos) << stored;

    struct Case {
        const char* value;
        float actual;
        float expected;
    };
    // The pitch sensitivity of 2.0 is the control: it must survive while the zeros around it turn
    // into defaults. The drone and movement checks after the loop likewise show that the record
    // was not dropped as a whole.
    const Case cases[] = {
        {"CameraAngle", game.setup->CameraAngle(), 15.0f},
        {"FOV", game.setup->FOV(), 60.0f},
        {"YawSensitivity", game.setup->YawSensitivity(), 1.5f},
        {"PitchSensitivity", game.setup->PitchSensitivity(), 2.0f},
        {"RollSensitivity", game.setup->RollSensitivity(), 1.5f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.value;
    }
    EXPECT_EQ(game.setup->GetDroneId(), DroneId::Striker);
    EXPECT_EQ(game.setup->GetMovementId(), MovementId::Acro);
}

TEST(DroneSetupService, OffSurvivesARestartWhereTheDefaultIsOn) {
    Game game;
    game.Start();
    ASSERT_EQ(game.setup->PitchInversion(), SetupBool::On);
    ASSERT_EQ(game.setup->Interference(), SetupBool::On);
    // Off is stored as 1 and On as 2, so a chosen Off is not taken for a missing value the way a 0
    // number is. The sensitivities repeat their defaults, which leaves the inversion as the one
    // change.
    game.setup->SetMovementSettings(MovementId::Casual, SetupBool::Off, 1.5f, 1.5f, 1.5f);
    game.setup->SetVisualSettings(SetupBool::On, SetupBool::On, SetupBool::Off);

    game.Restart();
    EXPECT_EQ(game.setup->PitchInversion(), SetupBool::Off);
    EXPECT_EQ(game.setup->Interference(), SetupBool::Off);
    EXPECT_EQ(game.setup->Pixelation(), SetupBool::On);
    EXPECT_EQ(game.setup->Camera4by3(), SetupBool::On);
}

// Each case pairs a setter call with the same change made by hand on a record. The expected set-up
// is the starting one plus that change, so a setter that touches a foreign field fails as surely
// as one that misses its own.
TEST(DroneSetupService, EachSetterChangesOnlyItsOwnValues) {
    struct Case {
        const char* setter;
        std::function<void(IDroneSetupService&)> apply;
        std::function<void(ProgressData&)> change;
    };
    const Case cases[] = {
        {"SetDroneSettings",
         [](IDroneSetupService& s) {
             s.SetDroneSettings(DroneId::Striker, AmmunitionId::OG7, 20.0f, 90.0f, SetupBool::On);
         },
         [](ProgressData& d) {
             d.DroneId = DroneId::Striker;
             d.AmmunitionId = AmmunitionId::OG7;
             d.CameraAngle = 20.0f;
             d.FOV = 90.0f;
             d.FPS = SetupBool::On;
         }},
        {"SetMovementSettings",
         [](IDroneSetupService& s) {
             s.SetMovementSettings(MovementId::Acro, SetupBool::Off, 0.5f, 2.5f, 3.0f);
         },
         [](ProgressData& d) {
             d.MovementId = MovementId::Acro;
             d.PitchInversion = SetupBool::Off;
             d.YawSensitivity = 0.5f;
             d.PitchSensitivity = 2.5f;
             d.RollSensitivity = 3.0f;
         }},
        {"SetVisualSettings",
         [](IDroneSetupService& s) {
             s.SetVisualSettings(SetupBool::On, SetupBool::On, SetupBool::Off);
         },
         [](ProgressData& d) {
             d.Pixelation = SetupBool::On;
             d.Camera4by3 = SetupBool::On;
             d.Interference = SetupBool::Off;
         }},
    };
    for (const Case& c : cases) {
        // A fresh game for each case keeps the values of one setter out of the next one's starting
        // state.
        Game game;
        game.Start();
        // Has to be taken before the setter runs, or a stray change would be part of the
        // expectation too.
        ProgressData expected = Current(*game.setup);
        c.change(expected);
        c.apply(*game.setup);
        EXPECT_EQ(Text(Current(*game.setup)), Text(expected)) << c.setter;

        // The same record must come back through saving and reading. This works because the values
        // used lie inside their ranges, for example 20 within -30 to 30 for the camera; others
        // would be replaced on reading.
        game.Restart();
        EXPECT_EQ(Text(Current(*game.setup)), Text(expected)) << c.setter << " after a restart";
    }
}

TEST(DroneSetupService, SettersSayWhatTheySetOnlyWithDebugOn) {
    for (const bool debug : {false, true}) {
        Game game;
        // Set before Start, so the service finds the flag in place from the beginning of its run.
        game.Settings().Debug = debug;
        game.Start();
        // Opened after Start, so lines written while the run is set up are not counted.
        engine::testing::ConsoleCapture console;
        game.setup->SetDroneSettings(DroneId::Kamikaze, AmmunitionId::PG7VS, 0, 60, SetupBool::Off);
        game.setup->SetMovementSettings(MovementId::Casual, SetupBool::On, 1, 1, 1);
        game.setup->SetVisualSettings(SetupBool::Off, SetupBool::Off, SetupBool::On);

        std::vector<std::string> texts;
        // Lines of every kind are collected, so with Debug off a setter must write nothing
        // whatsoever.
        for (const auto& line : console.Lines()) {
            texts.push_back(line.text);
        }
        const std::vector<std::string> expected =
            debug ? std::vector<std::string>{"Set drone settings", "Set movement settings",
                                             "Set visual settings"}
                  : std::vector<std::string>{};
        EXPECT_EQ(texts, expected) << "Debug " << debug;
    }
}

TEST(DroneSetupService, CataloguesHoldTheAuthoredEntriesWithoutAnErrorLine) {
    testing::GameTestEngine engine;
    // Has to be open before the service is constructed, since the first check looks for errors
    // from that construction. The last check of the test covers the look-ups as well.
    engine::testing::ConsoleCapture console;
    DroneSetupService setup;
    EXPECT_EQ(Errors(console), std::vector<std::string>{});

    for (const DroneId id : {DroneId::Kamikaze, DroneId::Striker}) {
        const DroneStaticData* data = setup.GetStaticData(id);
        // Stops the test at a missing entry, because the lines after it follow the pointer.
        ASSERT_NE(data, nullptr) << engine::EnumToString(id);
        EXPECT_EQ(data->DroneId, id);
        EXPECT_FALSE(data->Prefab.empty());
        EXPECT_EQ(data->Hud, WindowId::StrikeDroneHud);
    }
    for (const AmmunitionId id :
         {AmmunitionId::PG7VS, AmmunitionId::OG7, AmmunitionId::TBG7B, AmmunitionId::RGD5}) {
        const AmmunitionStaticData* data = setup.GetStaticData(id);
        ASSERT_NE(data, nullptr) << engine::EnumToString(id);
        EXPECT_EQ(data->AmmunitionId, id);
        EXPECT_FALSE(data->Prefab.empty());
        EXPECT_FALSE(data->ExplosivePrefab.empty());
    }
    for (const MovementId id :
         {MovementId::Casual, MovementId::Angle, MovementId::Horizon, MovementId::Acro}) {
        const MovementStaticData* data = setup.GetStaticData(id);
        ASSERT_NE(data, nullptr) << engine::EnumToString(id);
        EXPECT_EQ(data->MovementId, id);
        EXPECT_GT(data->ThrottleForce, 0.0f);
        EXPECT_GT(data->MaxSpeed, 0.0f);
    }
    EXPECT_EQ(Errors(console), std::vector<std::string>{});
}

TEST(DroneSetupService, LookUpWithoutAnEntryReportsTheIdentifier) {
    testing::GameTestEngine engine;
    DroneSetupService setup;
    // Opened after the construction, so just the errors of the look-ups are compared.
    engine::testing::ConsoleCapture console;

    EXPECT_EQ(setup.GetStaticData(DroneId::None), nullptr);
    EXPECT_EQ(setup.GetStaticData(AmmunitionId::None), nullptr);
    EXPECT_EQ(setup.GetStaticData(MovementId::None), nullptr);
    // A value without an enumerator is reported by its number, 77, where None is reported by name.
    // Each failed look-up gives null and exactly one error, in the order of the calls.
    EXPECT_EQ(setup.GetStaticData(static_cast<DroneId>(77)), nullptr);
    EXPECT_EQ(Errors(console), (std::vector<std::string>{
                                   "Not found static data by 'None'",
                                   "Not found static data by 'None'",
                                   "Not found static data by 'None'",
                                   "Not found static data by '77'",
                               }));
}

TEST(DroneSetupService, OutOfRangeStoredValueTakesTheDefaultOnceWarnedAndIsNotWrittenBack) {
    struct Case {
        const char* stored;  // one value of the record
        const char* field;
        const char* restored;  // the value as the next save writes it
    };
    // A bad value is replaced by the settings' default, not moved to the nearest edge: a field of
    // view of 39.9 or 111.0 becomes 60.0, not 40.0 or 110.0. Enumerations follow the same rule, so
    // a DroneId of 77 becomes 1.
    const Case cases[] = {
        {R"("DroneId":77)", "DroneId", R"("DroneId":1)"},
        {R"("DroneId":-1)", "DroneId", R"("DroneId":1)"},
        {R"("AmmunitionId":9)", "AmmunitionId", R"("AmmunitionId":1)"},
        {R"("MovementId":5)", "MovementId", R"("MovementId":1)"},
        {R"("FPS":3)", "FPS", R"("FPS":1)"},
        {R"("Interference":-2)", "Interference", R"("Interference":2)"},
        {R"("CameraAngle":30.5)", "CameraAngle", R"("CameraAngle":0.0)"},
        {R"("CameraAngle":-31.0)", "CameraAngle", R"("CameraAngle":0.0)"},
        {R"("FOV":-30.0)", "FOV", R"("FOV":60.0)"},
        {R"("FOV":39.9)", "FOV", R"("FOV":60.0)"},
        {R"("FOV":111.0)", "FOV", R"("FOV":60.0)"},
        {R"("YawSensitivity":1e9)", "YawSensitivity", R"("YawSensitivity":1.5)"},
        {R"("PitchSensitivity":0.4)", "PitchSensitivity", R"("PitchSensitivity":1.5)"},
        {R"("RollSensitivity":-1.0)", "RollSensitivity", R"("RollSensitivity":1.5)"},
    };
    for (const Case& c : cases) {
        Game game;
        // The other set-up fields are absent from the record, and the count of exactly one warning
        // below shows that an absent field is filled in silently.
        game.Store(std::string("{") + c.stored + R"(,"PlayTimeSec":5})");
        // This capture spans both runs, so the later count still includes the warning of the first
        // start.
        engine::testing::ConsoleCapture console;
        game.Start();
        ASSERT_EQ(console.Count(engine::LogKind::Warning), 1) << c.stored;
        EXPECT_TRUE(console.Contains(std::string("'") + c.field + "'")) << c.stored;
        EXPECT_EQ(Text(Current(*game.setup)).find(c.stored), std::string::npos) << c.stored;

        // Ending the first run saves the default over the bad value, and the second start reads
        // that record. The warning count therefore has to stay at 1.
        game.Restart();
        const std::string saved = game.Stored();
        EXPECT_NE(saved.find(c.restored), std::string::npos)
            << c.stored << ": the default is saved in its place: " << saved;
        EXPECT_EQ(console.Count(engine::LogKind::Warning), 1) << "the mended record is quiet";
        EXPECT_TRUE(Errors(console).empty()) << c.stored;
    }
}

TEST(DroneSetupService, ValuesAtTheEdgesOfTheirRangesAreKept) {
    // Two records, each joined from two adjacent literals. Between them every number is tried at
    // both ends: the camera at -30 and 30, the field of view at 40 and 110, each sensitivity at
    // 0.5 and 3. The first also holds the highest valid identifiers.
    const char* const records[] = {
        R"({"DroneId":2,"AmmunitionId":4,"MovementId":4,"FPS":2,"CameraAngle":-30.0,"FOV":40.0,)"
        R"("YawSensitivity":0.5,"PitchSensitivity":3.0,"RollSensitivity":0.5})",
        R"({"CameraAngle":30.0,"FOV":110.0,"YawSensitivity":3.0,"PitchSensitivity":0.5,)"
        R"("RollSensitivity":3.0})",
    };
    for (const char* record : records) {
        Game game;
        game.Store(record);
        engine::testing::ConsoleCapture console;
        game.Start();
        EXPECT_EQ(console.Count(engine::LogKind::Warning), 0) << record;
    }
    // A lack of warnings alone would not show that the values were kept, so the first record is
    // loaded again and read back.
    Game game;
    game.Store(records[0]);
    game.Start();
    EXPECT_EQ(game.setup->GetDroneId(), DroneId::Striker);
    EXPECT_EQ(game.setup->CameraAngle(), -30.0f);
    EXPECT_EQ(game.setup->FOV(), 40.0f);
    EXPECT_EQ(game.setup->PitchSensitivity(), 3.0f);
}

// The ranges the service checks are the ones the set-up window's sliders offer.
TEST(DroneSetupService, RangesAreTheSetUpWindowSliders) {
    const auto file = engine::Engine::AssetsDirOf(engine::EngineOptions{}) / "Resources" / "Ui" /
                      "Windows" / "DroneSetupWindow.json";
    std::ifstream in(file);
    // Parsing without exceptions gives a discarded value for a missing or broken file. That is not
    // an object, so the assertion below stops the test.
    const nlohmann::json window = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(window.is_object()) << file;
    // Stands in for a missing or non-array list, so loops over it simply do nothing. It is static
    // so that references to it stay valid after the helper returns.
    static const nlohmann::json kNone = nlohmann::json::array();
    // References into the document, never into a copy.
    const auto list = [](const nlohmann::json& node, const char* key) -> const nlohmann::json& {
        return node.contains(key) && node.at(key).is_array() ? node.at(key) : kNone;
    };
    // The window component binds each widget field to a path of node names.
    const nlohmann::json* bindings = nullptr;
    // The window's own component is recognised by having a _fovSlider field, since it may stand
    // anywhere in the list.
    for (const nlohmann::json& component : list(window, "components")) {
        if (component.contains("_fovSlider")) {
            bindings = &component;
        }
    }
    ASSERT_NE(bindings, nullptr);
    // Follows the path one name at a time from the window's root, then looks for the slider among
    // the children of the node it reaches. It returns null when a name on the way is not found or
    // no child has a slider, and the pointer stays valid as long as window does.
    const auto sliderUnder = [&](const std::string& path) -> const nlohmann::json* {
        const nlohmann::json* node = &window;
        for (std::size_t start = 0; start <= path.size();) {
            // The last name has no slash after it, so the end falls back to the length of the
            // path. For "Camera/Fov" the names end at 6 and 10, and start moves from 0 to 7 to 11,
            // which is past the size and ends the loop.
            const std::size_t end = std::min(path.find('/', start), path.size());
            const std::string name = path.substr(start, end - start);
            const nlohmann::json* next = nullptr;
            for (const nlohmann::json& child : list(*node, "children")) {
                if (child.value("name", "") == name) {
                    next = &child;
                }
            }
            if (next == nullptr) {
                return nullptr;
            }
            node = next;
            start = end + 1;
        }
        // The bound node is the widget's frame and the slider component sits on a direct child of
        // it, recognised by its minValue.
        for (const nlohmann::json& child : list(*node, "children")) {
            for (const nlohmann::json& component : list(child, "components")) {
                if (component.contains("minValue")) {
                    return &component;
                }
            }
        }
        return nullptr;
    };
    int numbers = 0;
    ForEachSetupField([&](const auto& field) {
        using T = typename std::decay_t<decltype(field)>::Type;
        // The type is known at compile time, so enumeration fields drop out here and the float
        // comparisons are not compiled for them.
        if constexpr (std::is_floating_point_v<T>) {
            const std::optional<SetupRange> range = SetupRangeOf(field.name);
            // Rates have no slider to compare with, so they leave before the count and are checked
            // just for having a range.
            if (field.group == SetupGroup::Rates) {
                EXPECT_TRUE(range.has_value()) << field.name << " has a range, though no slider";
                return;
            }
            // Counted before the assertions, which leave only this lambda when they fail: the
            // remaining fields are still visited and the total stays true.
            ++numbers;
            ASSERT_TRUE(range.has_value()) << field.name << " has a range";
            const std::string widget(field.widget);
            ASSERT_TRUE(bindings->contains(widget)) << widget;
            const nlohmann::json* slider = sliderUnder((*bindings)[widget].get<std::string>());
            ASSERT_NE(slider, nullptr) << widget;
            // Exact equality is intended. A slider reaching further than the range would let a
            // player choose a value that is replaced by the default at the next start.
            EXPECT_EQ((*slider)["minValue"].get<float>(), range->min) << field.name;
            EXPECT_EQ((*slider)["maxValue"].get<float>(), range->max) << field.name;
        }
    });
    // Five are the camera angle, the field of view and the three sensitivities. Without this check
    // the test would pass even if no field had been visited; a new number outside the rates needs
    // a slider and a higher count here.
    EXPECT_EQ(numbers, 5) << "every number of the set-up was compared";
}

}  // namespace
}  // namespace game
