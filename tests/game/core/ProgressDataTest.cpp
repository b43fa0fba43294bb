// The saved progress as the save/load service stores and reads it for the game.

#include "game/core/ProgressData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/JsonExtensions.h"
#include "game/core/DroneSetupFields.h"
#include "game/core/SetupRates.h"
#include "game/services/DroneSetupService.h"
#include "tests/game/support/GameServicesRun.h"
#include "tests/game/support/SetupFieldValues.h"
#include "tests/support/ConsoleCapture.h"

namespace game {
namespace {

constexpr const char* kZeroJson =
    R"({"PlayTimeSec":0,"DroneId":0,"AmmunitionId":0,"CameraAngle":0.0,"FOV":0.0,"FPS":0,)"
    R"("MovementId":0,"PitchInversion":0,"YawSensitivity":0.0,"PitchSensitivity":0.0,)"
    R"("RollSensitivity":0.0,"Pixelation":0,"Camera4by3":0,"Interference":0,"RatesPreset":0,)"
    R"("RollRate":0.0,"RollSuperRate":0.0,"RollExpo":0.0,"PitchRate":0.0,"PitchSuperRate":0.0,)"
    R"("PitchExpo":0.0,"YawRate":0.0,"YawSuperRate":0.0,"YawExpo":0.0})";

ProgressData Chosen() {
    ProgressData data;
    data.PlayTimeSec = 3725;
    data.DroneId = DroneId::Striker;
    data.AmmunitionId = AmmunitionId::OG7;
    data.CameraAngle = 12.5f;
    data.FOV = 75.0f;
    data.FPS = SetupBool::On;
    data.MovementId = MovementId::Acro;
    data.PitchInversion = SetupBool::Off;
    data.YawSensitivity = 0.5f;
    data.PitchSensitivity = 2.0f;
    data.RollSensitivity = 2.5f;
    data.Pixelation = SetupBool::On;
    data.Camera4by3 = SetupBool::Off;
    data.Interference = SetupBool::Off;
    data.RatesPreset = RatesPreset::Race;
    SetRates(data, RatesOfPreset(RatesPreset::Race));
    return data;
}

constexpr const char* kChosenJson =
    R"({"PlayTimeSec":3725,"DroneId":2,"AmmunitionId":2,"CameraAngle":12.5,"FOV":75.0,"FPS":2,)"
    R"("MovementId":4,"PitchInversion":1,"YawSensitivity":0.5,"PitchSensitivity":2.0,)"
    R"("RollSensitivity":2.5,"Pixelation":2,"Camera4by3":1,"Interference":1,"RatesPreset":4,)"
    R"("RollRate":1.2,"RollSuperRate":0.6,"RollExpo":0.3,"PitchRate":1.2,"PitchSuperRate":0.6,)"
    R"("PitchExpo":0.3,"YawRate":1.0,"YawSuperRate":0.55,"YawExpo":0.2})";

// The record as a build from before the rates wrote it.
constexpr const char* kChosenWithoutRatesJson =
    R"({"PlayTimeSec":3725,"DroneId":2,"AmmunitionId":2,"CameraAngle":12.5,"FOV":75.0,"FPS":2,)"
    R"("MovementId":4,"PitchInversion":1,"YawSensitivity":0.5,"PitchSensitivity":2.0,)"
    R"("RollSensitivity":2.5,"Pixelation":2,"Camera4by3":1,"Interference":1})";

// Call it before the services are set up, or they will not find the record.
void Store(testing::GameTestEngine& engine, const std::string& json) {
    engine->Prefs().SetString("ProgressData", json);
    engine->Prefs().Save();
}

TEST(ProgressData, IsStoredAsOneObjectOfFieldNamesWithEnumerationsAsNumbers) {
    EXPECT_EQ(norix::JsonExtensions::ToJson(Chosen()), kChosenJson);
    EXPECT_EQ(norix::JsonExtensions::FromJson<ProgressData>(kChosenJson), Chosen());
}

TEST(ProgressData, TheRatesAreOptionalAndLeaveTheOlderFieldsAsTheyWere) {
    // Without them (a record of an older build) the curves are unset and the rest reads whole.
    const ProgressData old = norix::JsonExtensions::FromJson<ProgressData>(kChosenWithoutRatesJson);
    ProgressData expected = Chosen();
    expected.RatesPreset = RatesPreset::None;
    SetRates(expected, AxisRates{});
    EXPECT_EQ(old, expected);
    EXPECT_FALSE(RatesOf(old).IsSet()) << "so Acro turns by the sensitivities";

    // With them, the older fields come first with the same keys and values, so an older build
    // reads what it knows and ignores the rest (an extra key is no corruption, below).
    const std::string written = norix::JsonExtensions::ToJson(Chosen());
    const std::string olderPart(kChosenWithoutRatesJson, std::strlen(kChosenWithoutRatesJson) - 1);
    EXPECT_TRUE(written.starts_with(olderPart + ",")) << written;
    const AxisRates rates = RatesOf(norix::JsonExtensions::FromJson<ProgressData>(written));
    EXPECT_FLOAT_EQ(rates.Roll.SuperRate, 0.6f);
    EXPECT_FLOAT_EQ(rates.Yaw.Expo, 0.2f);
    EXPECT_FLOAT_EQ(rates.Pitch.Rate, 1.2f);
}

TEST(ProgressData, NothingStoredReadsBackAllZeros) {
    testing::GameTestEngine engine;
    testing::GameServicesRun run(engine);
    run.Setup();
    EXPECT_EQ(norix::JsonExtensions::ToJson(run.SaveLoad().GetProgressData()), kZeroJson)
        << "None for every enumeration, 0 for every number";
}

TEST(ProgressData, StoredRecordWithAnExtraKeyLoadsAndIgnoresIt) {
    testing::GameTestEngine engine;
    std::string stored = kChosenJson;
    // Position 1 is just after the opening brace, and the inserted text ends in a comma, so the
    // result stays valid JSON: the extra keys, then PlayTimeSec and the rest.
    stored.insert(1, R"("BestScore":99,"Medals":["gold"],)");
    Store(engine, stored);

    // Made before Setup, so that a complaint logged while loading is caught.
    engine::testing::ConsoleCapture console;
    testing::GameServicesRun run(engine);
    run.Setup();
    EXPECT_EQ(run.SaveLoad().GetProgressData(), Chosen());
    EXPECT_FALSE(console.Contains("holds no valid json")) << "an extra key is no corruption";
}

// Preferences the game stored after a player changed every set-up value.
std::filesystem::path StoredByTheGame() {
    return testing::RealAssets().parent_path() / "tests" / "game" / "core" / "data" /
           "StoredProgress.sqlite3";
}

TEST(ProgressData, ARecordTheGameStoredIsWrittenBackByteForByte) {
    testing::GameTestEngine engine(testing::RealAssets(), StoredByTheGame());
    const std::string stored = engine->Prefs().GetString("ProgressData");
    ASSERT_FALSE(stored.empty()) << "the file holds the game's progress record";

    const auto keys = nlohmann::ordered_json::parse(stored);
    const ProgressData record = norix::JsonExtensions::FromJson<ProgressData>(stored);

    // A value added to the set-up after the record was stored takes its default at the start
    // and is written after the others.
    ProgressData restored = record;
    std::string expected = stored;
    ForEachSetupField([&](const auto& field) {
        const std::string name(field.name);
        if (keys.contains(name)) {
            EXPECT_NE(record.*field.member, decltype(field.firstRun){}) << name << " is chosen";
            EXPECT_NE(record.*field.member, field.firstRun) << name << " is not the default";
            return;
        }
        restored.*field.member = field.firstRun;
        const auto written = nlohmann::ordered_json::parse(norix::JsonExtensions::ToJson(restored));
        expected.insert(expected.size() - 1, ",\"" + name + "\":" + written[name].dump());
    });

    {
        testing::GameServicesRun run(engine);
        auto& setup = run.Add<IDroneSetupService>(std::make_unique<DroneSetupService>());
        run.Setup();
        EXPECT_EQ(setup.GetSetup(), static_cast<const DroneSetup&>(restored))
            << "the set-up restored is the stored one";
        // Only a record the ending run writes can be there afterwards.
        engine->Prefs().DeleteKey("ProgressData");
    }
    EXPECT_EQ(engine->Prefs().GetString("ProgressData"), expected);
}

}  // namespace
}  // namespace game
