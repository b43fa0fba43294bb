// Number families: invariant text parsing with blanks and one sign, optional values, exact
// comparisons, and the 1/0 booleans built on the integer parser.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "framework/core/BoolExtensions.h"
#include "framework/core/DoubleExtensions.h"
#include "framework/core/FloatExtensions.h"
#include "framework/core/IntExtensions.h"
#include "framework/core/LongExtensions.h"

namespace norix {
namespace {

// Pairs an input with its result; for rejected text the expected value is the default passed to
// the parser.
template <class T>
struct ParseCase {
    std::string_view text;
    T expected;
};

TEST(IntExtensions, ParsesInvariantTextOrGivesTheDefault) {
    // No accepted row yields 4, so a returned 4 can only mean the text was rejected. A default of
    // 0 would hide the difference from "-0".
    constexpr std::int32_t d = 4;
    // Blanks are allowed around the number but not inside it, so " -7 " is read while "- 5" and "1
    // 000" are not. The whole text must be used: "12a" gives the default, not 12. One step past
    // either limit also gives the default and does not wrap round.
    const ParseCase<std::int32_t> cases[] = {
        {"12", 12},
        {" -7 ", -7},
        {"\t3\r\n", 3},
        {"+5", 5},
        {"01", 1},
        {"-0", 0},
        {"2147483647", std::numeric_limits<std::int32_t>::max()},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"12a", d},
        {"", d},
        {"   ", d},
        {"+", d},
        {"-", d},
        {"+-5", d},
        {"-+5", d},
        {"++5", d},
        {"- 5", d},
        {"1 000", d},
        {"1,000", d},
        {"1.5", d},
        {"1e3", d},
        {"0x10", d},
        {"2147483648", d},
        {"-2147483649", d},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IntExtensions::ToIntOrDefault(c.text, d), c.expected)
            << "text '" << c.text << "'";
    }
    EXPECT_EQ(IntExtensions::ToIntOrDefault("nope"), 0) << "the default default is 0";
}

TEST(LongExtensions, ParsesTheWhole64BitRange) {
    constexpr std::int64_t d = -1;
    // The lowest value is the delicate one: its digits without the sign are one more than the
    // highest value, so parsing them first and negating afterwards would overflow.
    const ParseCase<std::int64_t> cases[] = {
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {" -9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"+42 ", 42},
        {"9223372036854775808", d},
        {"4.0", d},
        {"", d},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LongExtensions::ToLongOrDefault(c.text, d), c.expected)
            << "text '" << c.text << "'";
    }
}

TEST(FloatExtensions, ParsesFractionsAndExponentsWithADecimalPoint) {
    constexpr float d = 7.0f;
    // Digits may be missing on one side of the point, but an exponent needs its own. "1e39" is
    // above the largest float, about 3.4e38, and gives the default instead of infinity; the words
    // for NaN and infinity are refused as well. A comma is never a decimal point, whatever the
    // locale.
    const ParseCase<float> cases[] = {
        {"1.5", 1.5f},    {" -2.5e3 ", -2500.0f},
        {"+1.25", 1.25f}, {".5", 0.5f},
        {"5.", 5.0f},     {"1E2", 100.0f},
        {"3", 3.0f},      {"1,5", d},
        {"1.5.2", d},     {"1e", d},
        {"e5", d},        {"+-1", d},
        {"nan", d},       {"inf", d},
        {"-Infinity", d}, {"1e39", d},
        {"0x1p3", d},     {"", d},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatExtensions::ToFloatOrDefault(c.text, d), c.expected)
            << "text '" << c.text << "'";
    }
}

TEST(DoubleExtensions, ParsesTheDoubleRange) {
    constexpr double d = -3.0;
    // The largest double is about 1.8e308, so 1e308 fits and 1e309 does not. "1.0f" fails on its
    // leftover suffix. Results are compared exactly, so a parsed value must be the same double as
    // the literal.
    const ParseCase<double> cases[] = {
        {"0.1", 0.1}, {"1e308", 1e308}, {" -4.75E-2", -0.0475}, {"1e309", d}, {"1.0f", d}, {"", d},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DoubleExtensions::ToDoubleOrDefault(c.text, d), c.expected)
            << "text '" << c.text << "'";
    }
}

TEST(NumberExtensions, OptionalValuesFallBackToTheDefault) {
    // These overloads take an optional and parse nothing; the default is used only when the
    // optional is empty.
    EXPECT_EQ(IntExtensions::ToIntOrDefault(std::optional<std::int32_t>{}, 9), 9);
    EXPECT_EQ(IntExtensions::ToIntOrDefault(std::optional<std::int32_t>{0}, 9), 0)
        << "a present zero is a value, not an absence";
    EXPECT_EQ(LongExtensions::ToLongOrDefault(std::optional<std::int64_t>{}, 5), 5);
    EXPECT_EQ(FloatExtensions::ToFloatOrDefault(std::optional<float>{2.5f}, 1.0f), 2.5f);
    EXPECT_EQ(DoubleExtensions::ToDoubleOrDefault(std::optional<double>{}), 0.0);
    EXPECT_TRUE(BoolExtensions::ToBoolOrDefault(std::optional<bool>{}, true));
    // A present false must win over a default of true, just as the present zero does above.
    EXPECT_FALSE(BoolExtensions::ToBoolOrDefault(std::optional<bool>{false}, true));
}

TEST(NumberExtensions, ComparisonsAreExact) {
    // In binary doubles 0.1 + 0.2 comes to about 0.30000000000000004, so an exact comparison has
    // to say no.
    EXPECT_FALSE(DoubleExtensions::IsEqual(0.1 + 0.2, 0.3)) << "no tolerance for doubles";
    // Steps to the very next float above 0.3, the smallest difference a float can show at that
    // size.
    const float next = std::nextafter(0.3f, 1.0f);
    EXPECT_FALSE(FloatExtensions::IsEqual(0.3f, next)) << "one ulp apart is not equal";
    EXPECT_TRUE(FloatExtensions::IsLessThan(0.3f, next));

    struct Case {
        std::int32_t a, b;
        bool equal, greater, less, greaterOrEqual, lessOrEqual;
    };
    // One row each for less, equal and greater; the equal row is what separates the strict
    // comparisons from the inclusive ones.
    const Case cases[] = {
        {1, 2, false, false, true, false, true},
        {2, 2, true, false, false, true, true},
        {3, 2, false, true, false, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IntExtensions::IsEqual(c.a, c.b), c.equal) << c.a << " == " << c.b;
        EXPECT_EQ(IntExtensions::IsGreaterThan(c.a, c.b), c.greater) << c.a << " > " << c.b;
        EXPECT_EQ(IntExtensions::IsLessThan(c.a, c.b), c.less) << c.a << " < " << c.b;
        EXPECT_EQ(IntExtensions::IsGreaterOrEqual(c.a, c.b), c.greaterOrEqual)
            << c.a << " >= " << c.b;
        EXPECT_EQ(IntExtensions::IsLessOrEqual(c.a, c.b), c.lessOrEqual) << c.a << " <= " << c.b;
    }
    // Both values are multiples of 2 to the 32nd, so cutting them to 32 bits would turn both into
    // 0 and make the comparison false.
    EXPECT_TRUE(LongExtensions::IsGreaterThan(std::int64_t{1} << 40, std::int64_t{1} << 39));
}

TEST(BoolExtensions, TextIsTrueOnlyForTheNumberOne) {
    // The text goes through the integer parser first, so blanks, a plus sign and a leading zero
    // are accepted around the 1. "true" and "1.0" are not integers, fall back to a value other
    // than 1 and so read as false.
    const ParseCase<bool> cases[] = {
        {"1", true},     {" 1", true},    {"+1", true},   {"01", true}, {"1 ", true},
        {"true", false}, {"True", false}, {"0", false},   {"2", false}, {"-1", false},
        {"1.0", false},  {"", false},     {"yes", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BoolExtensions::ToBoolByString(c.text), c.expected) << "text '" << c.text << "'";
    }
    // Unlike the language's own conversion, where any nonzero number is true, 2 counts as false
    // here.
    EXPECT_TRUE(BoolExtensions::ToBoolByInt(1));
    EXPECT_FALSE(BoolExtensions::ToBoolByInt(2)) << "only 1 is true";
    EXPECT_EQ(IntExtensions::ToIntByBool(true), 1);
    EXPECT_EQ(IntExtensions::ToIntByBool(false), 0);
}

}  // namespace
}  // namespace norix
