// How the video link degrades with distance, interference and a cut line of sight, and the
// picture's brief rolls.

#include "game/drones/RadioLink.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Pins the radio link's two calculations without building a drone or a world. Degradation turns
// distance, error kind, strength and a sight flag into a loss between 0 and 1, which is compared
// with a table of worked values. Roll turns a time and a degradation into a picture offset and is
// sampled frame by frame, since its rarity shows only over many frames.
TEST(RadioLink, DegradationFollowsDistanceInterferenceAndSight) {
    struct Case {
        float distance;
        DroneErrorType kind;
        float strength;
        bool blocked;
        float want;
        const char* why;
    };
    // Warning at 350 m, cut-off at 400 m: the fade starts at 245 m.
    const Case cases[] = {
        {0.0f, DroneErrorType::None, 0.0f, false, 0.0f, "clean at the launch point"},
        {245.0f, DroneErrorType::None, 0.0f, false, 0.0f, "clean up to the fade"},
        {297.5f, DroneErrorType::None, 0.0f, false, 0.175f, "half way to the warning"},
        {350.0f, DroneErrorType::NoSignal, 0.0f, false, 0.35f, "at the warning"},
        {375.0f, DroneErrorType::NoSignal, 0.5f, false, 0.675f, "half way to the cut-off"},
        {400.0f, DroneErrorType::NoSignal, 1.0f, false, 1.0f, "lost at the cut-off"},
        {900.0f, DroneErrorType::NoSignal, 1.0f, false, 1.0f, "and no worse beyond"},
        {10.0f, DroneErrorType::Interference, 0.5f, false, 0.4f, "near an obstacle"},
        {10.0f, DroneErrorType::None, 0.9f, false, 0.0f, "a strength without its kind"},
        {10.0f, DroneErrorType::None, 0.0f, true, 0.3f, "behind a hill"},
        {350.0f, DroneErrorType::NoSignal, 0.0f, true, 0.545f, "losses add up, below 1"},
    };
    // Losses combine by multiplying what each one leaves: at 350 m the fade leaves 0.65 and the
    // hill 0.7, so 1 - 0.65 * 0.7 = 0.545, not the 0.65 of a plain sum. Past the warning the
    // strength fills the rest, as in 0.35 + 0.65 * 0.5 = 0.675 at 375 m.
    for (const Case& c : cases) {
        EXPECT_NEAR(
            RadioLink::Degradation(c.distance, 350.0f, 400.0f, c.kind, c.strength, c.blocked),
            c.want, 1e-4f)
            << c.why;
    }
}

TEST(RadioLink, APictureRollsOnlyOnAWeakLinkBrieflyAndTheSameEveryTime) {
    int rolling = 0;
    int rollingWeaker = 0;
    // One minute at 60 frames a second, so the bound of a sixth further down means fewer than 600
    // of 3600 frames may roll.
    const int frames = 60 * 60;
    for (int i = 0; i < frames; ++i) {
        const double t = i / 60.0;
        EXPECT_EQ(RadioLink::Roll(t, 0.3f), 0.0f) << "a fair link holds its picture";
        const float roll = RadioLink::Roll(t, 0.7f);
        EXPECT_EQ(roll, RadioLink::Roll(t, 0.7f));
        EXPECT_GE(roll, 0.0f);
        EXPECT_LT(roll, 0.5f);
        rolling += roll > 0.0f ? 1 : 0;
        rollingWeaker += RadioLink::Roll(t, 1.0f) > 0.0f ? 1 : 0;
    }
    EXPECT_GT(rolling, 0) << "a weak link rolls now and then";
    EXPECT_LT(rolling, frames / 6) << "but only briefly";
    EXPECT_GT(rollingWeaker, rolling) << "more often the weaker it is";
}

}  // namespace
}  // namespace game
