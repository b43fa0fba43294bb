// Short number formatting: the decimals below a thousand, the suffixes above it, values past
// the suffix list, values that never get below a thousand, and the arithmetic shorthands.
#include "framework/services/NumbersService.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/core/LogKind.h"
#include "engine/scene/Resources.h"
#include "framework/services/NumbersExtensions.h"
#include "tests/framework/services/ServicesTestContainer.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FrameworkTestEngine.h"

namespace norix::servicestest {
namespace {

// A number is formatted by its size: small ones keep a few decimals, and from a thousand up the
// value is divided by thousands and given a suffix. The suffixes come from a list built from the
// settings during set-up, the names first and then pairs from the alphabet. Most checks go through
// NumbersExtensions, which needs the registered service for formatting, while its percentage and
// rounding helpers are tested without an engine.
class NumbersServiceTest : public ::testing::Test {
protected:
    NumbersServiceTest() {
        _container.Add<INumbersService>(std::make_unique<NumbersService>());
        _container.Setup();
    }

    testing::FrameworkTestEngine _engine;
    engine::testing::ConsoleCapture _console;
    ServicesTestContainer _container{*_engine};
};

TEST_F(NumbersServiceTest, FormatsBySizeWithInvariantSeparators) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        const char* expected;
    };
    // The size class is chosen before rounding, so 999.5 becomes 1,000 without a suffix and 999999
    // becomes 1,000.00K instead of moving up to M. Decimals shrink as values grow: 5.555 keeps
    // two, 12.35 keeps one and 99.25 none. The tie in 12.25 goes to the even digit, giving 12.2.
    // Negative values get no suffix, only grouping and up to two decimals.
    const Case cases[] = {
        {0, "0"},
        {5, "5"},
        {5.5, "5.5"},
        {5.555, "5.56"},
        {9.995, "10"},
        {12.25, "12.2"},
        {12.35, "12.4"},
        {99.25, "99"},
        {99.5, "100"},
        {123.4, "123"},
        {999.4, "999"},
        {999.5, "1,000"},
        {1000, "1.00K"},
        {1234, "1.23K"},
        {999999, "1,000.00K"},
        {1500000, "1.50M"},
        {2.5e9, "2.50B"},
        {7e12, "7.00T"},
        {2.5e15, "2.50aa"},
        {3e18, "3.00ab"},
        {1.5e308, "150.00dt"},
        {-5, "-5"},
        {-1234.567, "-1,234.57"},
        {-1e6, "-1,000,000"},
        {kInfinity, "Infinity"},
        {-kInfinity, "-Infinity"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumbersExtensions::ToNumsFormat(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(NumbersExtensions::ToNumsFormat(2147483647), "2.15B");
    EXPECT_EQ(_console.Count(engine::LogKind::Error), 0);
}

TEST_F(NumbersServiceTest, TheSuffixListHoldsTheNamesThenEveryPairOfLetters) {
    // Five names and 26 * 26 = 676 letter pairs make 681 entries.
    EXPECT_TRUE(_console.Contains("Format nums list created, '681' chars"));
    auto& service = *_container.Container().GetSingle<INumbersService>();
    EXPECT_EQ(service.GetFormat(1e15), "1.00aa");
    // 1e90 is thirty steps of a thousand. Less the five names that is pair 25, counted from zero,
    // which is az; 1e93 moves on to ba.
    EXPECT_EQ(service.GetFormat(1e90), "1.00az");
    EXPECT_EQ(service.GetFormat(1e93), "1.00ba");
}

TEST(NumbersServiceSuffixes, PastTheLastSuffixComesThePowerOfTen) {
    testing::FrameworkTestEngine engine;
    auto& settings = *engine::Resources::Current().Load<NumbersSettings>("Norix/NumbersSettings");
    // The settings must be changed before set-up, when the list is built. Two names and four pairs
    // give six suffixes, the last of them for 1e15, so 1e18 is the first value past the end.
    // 4.2e20 stays at that power and shows 420 in front of it.
    settings.Names = {"", "K"};
    settings.Alphabet = {"x", "y"};
    ServicesTestContainer container(*engine);
    auto& service = container.Add<INumbersService>(std::make_unique<NumbersService>());
    container.Setup();
    EXPECT_EQ(service.GetFormat(1e6), "1.00xx");
    EXPECT_EQ(service.GetFormat(1e15), "1.00yy");
    EXPECT_EQ(service.GetFormat(1e18), "1.00e18");
    EXPECT_EQ(service.GetFormat(4.2e20), "420.00e18");
}

TEST(NumbersExtensions, PercentagesAndRoundingHalvesToEven) {
    // The first helper returns a factor, 1 + 20 / 100, while the one below returns only the share,
    // 20 / 100.
    EXPECT_DOUBLE_EQ(NumbersExtensions::GetPercentage(20), 1.2);
    EXPECT_DOUBLE_EQ(NumbersExtensions::GetPercentage(-50), 0.5);
    EXPECT_DOUBLE_EQ(NumbersExtensions::GetPercentageOfNumber(20), 0.2);
    struct Case {
        double num;
        int digits;
        double expected;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The last rows use unusual
    // digit counts: -1 still rounds 0.5 to 0, and 20 leaves 0.125 as it is. At 1e17 a double has
    // no room for the added half, so the value must simply survive the rounding.
    const Case cases[] = {
        {2.5, 0, 2},      {3.5, 0, 4},        {-2.5, 0, -2}, {12.25, 1, 12.2},
        {5.555, 2, 5.56}, {1.2345, 3, 1.234}, {7.0, 2, 7.0}, {1e17 + 0.5, 2, 1e17},
        {0.5, -1, 0},     {0.125, 20, 0.125},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(NumbersExtensions::ToRound(c.num, c.digits), c.expected)
            << c.num << " to " << c.digits;
    }
}

}  // namespace
}  // namespace norix::servicestest
