// The stored numbers and the names of the game's identifiers, and the shared constants.

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/EnumNames.h"
#include "game/core/AmmunitionId.h"
#include "game/core/Constants.h"
#include "game/core/DroneErrorType.h"
#include "game/core/DroneId.h"
#include "game/core/EnemyId.h"
#include "game/core/GameDifficultyId.h"
#include "game/core/InputJoystickType.h"
#include "game/core/MissionId.h"
#include "game/core/MissionStatus.h"
#include "game/core/MovementId.h"
#include "game/core/SceneNames.h"
#include "game/core/SetupBool.h"
#include "game/core/WindowId.h"

namespace game {
namespace {

// Pins the names and numbers of the game's enumerations against lists written out by hand, so a
// renumbered or renamed member fails until its list is changed too. ExpectMembers walks the
// engine's name table in step with such a list, then sends each name through the parser and back.
// The remaining tests pin names that are used as text and the speed conversion factor.
struct Member {
    std::string_view name;
    std::int32_t number;
};

// Every member of `E` is listed with its stored number, in the order of the name table, and the
// table holds nothing else: a number or name that changes breaks saved progress and assets.
template <class E>
void ExpectMembers(std::string_view enumeration, const std::vector<Member>& expected) {
    // Checked at compile time, so an enumeration with another underlying type stops the build. It
    // also means the cast to std::int32_t below cannot lose anything.
    static_assert(std::is_same_v<std::underlying_type_t<E>, std::int32_t>,
                  "identifiers are stored as 32-bit integers");
    const auto entries = engine::EnumEntries<E>();
    // Must come before the loop, which indexes `entries` by the length of `expected`. A fatal
    // failure leaves only this function, so the caller still goes on to the next enumeration.
    ASSERT_EQ(entries.size(), expected.size()) << enumeration << " has other members";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Member& member = expected[i];
        // Compared by position: two members swapped in the table fail here even when each keeps
        // its own number.
        EXPECT_EQ(entries[i].name, member.name) << enumeration;
        EXPECT_EQ(static_cast<std::int32_t>(entries[i].value), member.number)
            << enumeration << "." << member.name;
        const auto parsed = engine::EnumFromString<E>(member.name);
        // Fatal, because the next line dereferences the optional, which is empty for a name the
        // parser does not know.
        ASSERT_TRUE(parsed.has_value()) << enumeration << "." << member.name;
        EXPECT_EQ(engine::EnumToString(*parsed), member.name);
    }
}

TEST(GameIdentifiers, StoredNumbersAndNames) {
    ExpectMembers<DroneId>("DroneId", {{"None", 0}, {"Kamikaze", 1}, {"Striker", 2}});
    ExpectMembers<AmmunitionId>("AmmunitionId",
                                {{"None", 0}, {"PG7VS", 1}, {"OG7", 2}, {"TBG7B", 3}, {"RGD5", 4}});
    ExpectMembers<MovementId>(
        "MovementId", {{"None", 0}, {"Casual", 1}, {"Angle", 2}, {"Horizon", 3}, {"Acro", 4}});
    ExpectMembers<SetupBool>("SetupBool", {{"None", 0}, {"Off", 1}, {"On", 2}});
    // The gaps are pinned as well, so a position cannot stand in for a number: MountainRoad is at
    // index 3 but is stored as 11.
    ExpectMembers<MissionId>("MissionId", {{"None", 0},
                                           {"DevPolygon", 1},
                                           {"LearningCenter", 2},
                                           {"MountainRoad", 11},
                                           {"MilitaryBase", 12},
                                           {"Column", 13},
                                           {"Factory", 14},
                                           {"ComingSoon", 999}});
    // There is no None here: a zero-initialised status reads as Active.
    ExpectMembers<MissionStatus>("MissionStatus",
                                 {{"Active", 0}, {"Accomplished", 1}, {"Failed", 2}});
    ExpectMembers<GameDifficultyId>("GameDifficultyId",
                                    {{"None", 0}, {"Easy", 1}, {"Normal", 2}, {"Hard", 3}});
    ExpectMembers<DroneErrorType>("DroneErrorType", {{"None", 0},
                                                     {"LandNow", 1},
                                                     {"LowBattery", 2},
                                                     {"BatteryDischarged", 3},
                                                     {"Interference", 10},
                                                     {"NoSignal", 11},
                                                     {"PropellersDestroyed", 12}});
    ExpectMembers<EnemyId>("EnemyId", {{"None", 0},
                                       {"Truck", 1},
                                       {"MediumTank", 2},
                                       {"Buggy", 3},
                                       {"AFV", 4},
                                       {"HeavyTank", 5},
                                       {"SUV", 6},
                                       {"Infantry", 100}});
    ExpectMembers<InputJoystickType>(
        "InputJoystickType", {{"None", 0}, {"Throttle", 1}, {"Yaw", 2}, {"Pitch", 3}, {"Roll", 4}});
    ExpectMembers<WindowId>("WindowId", {{"None", 0},
                                         {"ScoutDroneHud", 1},
                                         {"StrikeDroneHud", 2},
                                         {"RateUs", 10},
                                         {"RateUsFeedback", 11},
                                         {"RateUsStars", 12},
                                         {"MenuWindow", 100},
                                         {"GameDifficultyWindow", 101},
                                         {"CalibrationWindow", 102},
                                         {"ControlsWindow", 103},
                                         {"DroneSetupWindow", 201},
                                         {"MissionAccomplishedWindow", 202},
                                         {"MissionFailedWindow", 203},
                                         {"PauseWindow", 204},
                                         {"ConfirmWindow", 205}});
    // Zero is a real scene here, not None. The numbers are not interchangeable with those of
    // MissionId: DevPolygon is 1 there and 2 here, although Mission1 and MountainRoad are both 11.
    ExpectMembers<SceneNames>("SceneNames", {{"Bootstrap", 0},
                                             {"Menu", 1},
                                             {"DevPolygon", 2},
                                             {"LearningCenter", 3},
                                             {"Mission1", 11},
                                             {"Mission2", 12},
                                             {"Mission3", 13},
                                             {"Mission4", 14},
                                             {"Mission5", 15}});
}

// These names are used as text outside the enumerations, so renaming an enumerator also changes
// what is loaded or sent. Mission1 and MountainRoad share the number 11, yet each gives the name
// from its own enumeration.
TEST(GameIdentifiers, ScenesAndMissionsAreNamedByTheirValue) {
    EXPECT_EQ(engine::EnumToString(SceneNames::Menu), "Menu") << "the menu state loads this name";
    EXPECT_EQ(engine::EnumToString(SceneNames::Mission1), "Mission1");
    EXPECT_EQ(engine::EnumToString(MissionId::MountainRoad), "MountainRoad")
        << "the analytics payload and the translation key";
}

TEST(Constants, MetresPerSecondToKilometresPerHour) {
    // An exact float comparison on purpose: the product has to round to 36 itself, since the cast
    // in the next check cuts off the fraction and would turn 35.99999 into 35.
    EXPECT_EQ(10.0f * Constants::MpsToKph, 36.0f);
    EXPECT_EQ(static_cast<int>(10.0f * Constants::MpsToKph), 36) << "the speed read-out is whole";
    // The division may round, so this direction allows the few units in the last place that
    // EXPECT_FLOAT_EQ accepts.
    EXPECT_FLOAT_EQ(36.0f / Constants::MpsToKph, 10.0f) << "a 36 km/h limit is 10 m/s";
}

}  // namespace
}  // namespace game
