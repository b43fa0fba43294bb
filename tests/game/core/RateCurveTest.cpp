// The Acro rate curve against worked values, and the presets the set-up window offers.

#include "game/core/RateCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

TEST(RateCurve, DegreesPerSecondMatchWorkedValues) {
    struct Case {
        RateCurve curve;
        float stick;
        float degrees;
    };
    const Case cases[] = {
        // Rate alone is a straight line: 200 deg/s per unit at a full stick.
        {{1.0f, 0.0f, 0.0f}, 0.5f, 100.0f},
        {{1.0f, 0.0f, 0.0f}, 1.0f, 200.0f},
        {{0.5f, 0.0f, 0.0f}, -1.0f, -100.0f},
        // A super rate steepens the ends: divided by 1 - |stick| * super rate.
        {{1.0f, 0.7f, 0.0f}, 0.0f, 0.0f},
        {{1.0f, 0.7f, 0.0f}, 0.5f, 153.846f},
        {{1.0f, 0.7f, 0.0f}, -0.5f, -153.846f},
        {{1.0f, 0.7f, 0.0f}, 1.0f, 666.667f},
        // Expo softens the centre, leaving the end where it was.
        {{1.0f, 0.0f, 1.0f}, 0.5f, 12.5f},
        {{1.0f, 0.0f, 1.0f}, 1.0f, 200.0f},
        {{0.8f, 0.45f, 0.2f}, 0.5f, 85.161f},
        {{0.8f, 0.45f, 0.2f}, 1.0f, 290.909f},
        // Above 2 each unit of rate counts 15.54 times.
        {{2.5f, 0.0f, 0.0f}, 1.0f, 1954.0f},
        {{2.5f, 0.5f, 0.0f}, 1.0f, 1998.0f},  // at most 1998
        {{1.0f, 1.5f, 0.0f}, 1.0f, 1998.0f},  // super rate kept below 1
        // Outside the stick's travel: its end, or nothing.
        {{1.0f, 0.7f, 0.0f}, 1.5f, 666.667f},
        {{1.0f, 0.7f, 0.0f}, std::numeric_limits<float>::quiet_NaN(), 0.0f},
        // Unset turns nothing.
        {{0.0f, 0.7f, 0.5f}, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve.DegreesPerSecond(c.stick), c.degrees, 0.01f)
            << "rate " << c.curve.Rate << ", super rate " << c.curve.SuperRate << ", expo "
            << c.curve.Expo << " at stick " << c.stick;
    }
}

TEST(RateCurve, EveryCurveRisesWithTheStick) {
    for (const RatesPreset preset :
         {RatesPreset::Gentle, RatesPreset::Freestyle, RatesPreset::Race}) {
        const AxisRates rates = RatesOfPreset(preset);
        for (const RateCurve& curve : {rates.Roll, rates.Pitch, rates.Yaw}) {
            float last = 0.0f;
            for (int i = 1; i <= 20; ++i) {
                const float now = curve.DegreesPerSecond(static_cast<float>(i) / 20.0f);
                EXPECT_GT(now, last) << engine::EnumToString(preset) << " at step " << i;
                last = now;
            }
        }
    }
}

TEST(RateCurve, PresetsGoFromGentleToQuickAndClassicHasNoCurve) {
    EXPECT_FALSE(RatesOfPreset(RatesPreset::Classic).IsSet());
    EXPECT_FALSE(RatesOfPreset(RatesPreset::None).IsSet());
    const float gentle = RatesOfPreset(RatesPreset::Gentle).Roll.MaxDegreesPerSecond();
    const float freestyle = RatesOfPreset(RatesPreset::Freestyle).Roll.MaxDegreesPerSecond();
    const float race = RatesOfPreset(RatesPreset::Race).Roll.MaxDegreesPerSecond();
    EXPECT_LT(gentle, 400.0f) << "a beginner's flip takes most of a second";
    EXPECT_GT(freestyle, 600.0f);
    EXPECT_GT(race, 500.0f);
    // A racer wants a steadier centre than a freestyler.
    const float raceCentre = RatesOfPreset(RatesPreset::Race).Roll.DegreesPerSecond(0.3f);
    const float freestyleCentre = RatesOfPreset(RatesPreset::Freestyle).Roll.DegreesPerSecond(0.3f);
    EXPECT_LT(raceCentre / race, freestyleCentre / freestyle);
}

}  // namespace
}  // namespace game
