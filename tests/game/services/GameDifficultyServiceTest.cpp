// The difficulty catalogue in identifier order, the authored difficulties and the selection.

#include "game/services/GameDifficultyService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Resources.h"
#include "tests/game/support/GameTestEngine.h"
#include "tests/support/ConsoleCapture.h"

namespace game {
namespace {

// Narrows the captured console to the texts of one kind, in the order they were captured. The
// tests compare the returned list as a whole, so an extra line fails them just as a missing one
// does, and an expected empty list means that no line of that kind was written.
std::vector<std::string> Texts(const engine::testing::ConsoleCapture& console,
                               engine::LogKind kind) {
    std::vector<std::string> texts;
    for (const auto& line : console.Lines()) {
        if (line.kind == kind) {
            texts.push_back(line.text);
        }
    }
    return texts;
}

TEST(GameDifficultyService, EnumeratesInAscendingIdentifierOrderWhateverTheFileOrder) {
    testing::GameTestEngine engine;
    std::vector<GameDifficultyId> found;
    // Records the identifiers in the order the loader hands out the files, which is the order the
    // service must not simply pass on.
    for (const auto* data : engine->GetResources().LoadAll<GameDifficultyStaticData>(
             "Services/GameDifficultyStaticData")) {
        found.push_back(data->GameDifficultyId);
    }
    const std::vector<GameDifficultyId> ascending = {
        GameDifficultyId::Easy, GameDifficultyId::Normal, GameDifficultyId::Hard};
    // If the files already came in ascending order, a service that kept the loading order would
    // pass as well, so the test stops here rather than succeed without proving anything.
    ASSERT_NE(found, ascending) << "the files must come in another order for this to tell";

    GameDifficultyService difficulty;
    std::vector<GameDifficultyId> listed;
    for (const auto& [id, data] : difficulty.GameDifficulty()) {
        listed.push_back(id);
        // The key of each entry must be the identifier stored inside its own asset.
        EXPECT_EQ(data->GameDifficultyId, id);
    }
    EXPECT_EQ(listed, ascending);
}

TEST(GameDifficultyService, AuthoredDifficultiesLoadWithoutAnErrorLine) {
    testing::GameTestEngine engine;
    // Capturing starts before the service is constructed, so errors logged while it is being built
    // count too.
    engine::testing::ConsoleCapture console;
    GameDifficultyService difficulty;

    struct Case {
        GameDifficultyId id;
        float outlineMetres;
        int batteryMinutes;
        int extraDrones;
    };
    const Case cases[] = {
        {GameDifficultyId::Easy, 120.0f, 5, 3},
        {GameDifficultyId::Normal, 60.0f, 3, 2},
        {GameDifficultyId::Hard, 25.0f, 2, 1},
    };
    for (const Case& c : cases) {
        const GameDifficultyStaticData* data = difficulty.GetStaticData(c.id);
        // A missing entry has to end the test, because the checks below dereference the pointer.
        ASSERT_NE(data, nullptr) << engine::EnumToString(c.id);
        // Exact comparison is fine here: 120, 60 and 25 are all represented exactly as floats.
        EXPECT_EQ(data->TargetOutlineDistance, c.outlineMetres) << engine::EnumToString(c.id);
        EXPECT_EQ(data->BatteryChargeMin, c.batteryMinutes) << engine::EnumToString(c.id);
        EXPECT_EQ(data->AdditionalDrones, c.extraDrones) << engine::EnumToString(c.id);
        // The asset names its icon relative to the resource root and without an extension, so
        // ".png" is appended before looking for the file.
        EXPECT_TRUE(
            std::filesystem::is_regular_file(engine->GetResources().Root() / (data->Icon + ".png")))
            << "icon '" << data->Icon << "'";
        EXPECT_EQ(data->IconColor.w, 1.0f) << "an opaque tint";
    }
    // Checked after the loop, so it covers the lookups as well as the construction.
    EXPECT_EQ(Texts(console, engine::LogKind::Error), std::vector<std::string>{});
}

TEST(GameDifficultyService, SelectionHoldsUntilTheNextOne) {
    testing::GameTestEngine engine;
    GameDifficultyService difficulty;
    EXPECT_EQ(difficulty.GetGameDifficultyId(), GameDifficultyId::None) << "nothing chosen yet";

    difficulty.SelectGameDifficulty(GameDifficultyId::Hard);
    EXPECT_EQ(difficulty.GetGameDifficultyId(), GameDifficultyId::Hard);
    const GameDifficultyStaticData* hard = difficulty.GetStaticData(GameDifficultyId::Hard);
    // Compares addresses, not contents: looking up by the stored selection must lead to the very
    // same entry.
    EXPECT_EQ(difficulty.GetStaticData(difficulty.GetGameDifficultyId()), hard)
        << "the next mission reads the same difficulty";

    difficulty.SelectGameDifficulty(GameDifficultyId::Easy);
    EXPECT_EQ(difficulty.GetGameDifficultyId(), GameDifficultyId::Easy);
}

TEST(GameDifficultyService, SelectSaysWhichOnlyWithDebugOn) {
    for (const bool debug : {false, true}) {
        // Each pass gets its own engine, so the flag set in one pass cannot carry over into the
        // next.
        testing::GameTestEngine engine;
        // The flag is changed on the loaded settings object, before the service exists. The
        // expected line can appear only if the service reads this same object.
        engine->GetResources()
            .Load<GameDifficultySettings>("Services/GameDifficultySettings")
            ->Debug = debug;
        GameDifficultyService difficulty;
        // Starts after construction, so just the lines written from the selection onwards are
        // compared.
        engine::testing::ConsoleCapture console;
        difficulty.SelectGameDifficulty(GameDifficultyId::Normal);
        EXPECT_EQ(Texts(console, engine::LogKind::Log),
                  debug ? std::vector<std::string>{"Select 'Normal'"} : std::vector<std::string>{})
            << "Debug " << debug;
    }
}

TEST(GameDifficultyService, NoneHasNoStaticData) {
    testing::GameTestEngine engine;
    GameDifficultyService difficulty;
    engine::testing::ConsoleCapture console;
    // The lookup answers null and logs exactly one error, so a caller has to check the pointer
    // before using it.
    EXPECT_EQ(difficulty.GetStaticData(GameDifficultyId::None), nullptr)
        << "a mission opened without the difficulty window finds nothing";
    EXPECT_EQ(Texts(console, engine::LogKind::Error),
              std::vector<std::string>{"Not found static data by 'None'"});
}

}  // namespace
}  // namespace game
