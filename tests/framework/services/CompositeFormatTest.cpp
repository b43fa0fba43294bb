// Composite formatting: default text forms, standard and custom number formats, alignment,
// braces, and malformed formats that come back unformatted after one error line.
#include "framework/services/CompositeFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/LogKind.h"
#include "tests/support/ConsoleCapture.h"

namespace norix {
namespace {

// A composite format is checked here as a table of format, argument and expected text. ExpectAll
// runs the tables that need a single argument, passing it as a span of one, while the later tests
// call the overload that takes several arguments directly. The tables go from default text through
// standard formats to custom patterns, and the last test covers the failure path, where the input
// format itself is returned and one error line gives the reason.
struct Case {
    const char* format;
    FormatArg arg;
    const char* expected;
};

void ExpectAll(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(CompositeFormat::Format(c.format, std::span<const FormatArg>(&c.arg, 1)),
                  c.expected)
            << c.format;
    }
}

TEST(CompositeFormat, DefaultTextFormsAreInvariant) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // Numbers take the shortest text that still identifies them in their own type, so 0.1f gives
    // 0.1 and not its longer double value. Exponents begin at 1E+15 for a double, and 16777216.0f
    // already uses one. Negative zero loses its sign, and a number format on a text argument has
    // no effect.
    ExpectAll({
        {"{0}", 5, "5"},
        {"{0}", -42LL, "-42"},
        {"{0}", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {"{0}", std::uint64_t{18446744073709551615u}, "18446744073709551615"},
        {"{0}", 5.5, "5.5"},
        {"{0}", 0.1f, "0.1"},
        {"{0}", 1.0 / 3, "0.3333333333333333"},
        {"{0}", 1e14, "100000000000000"},
        {"{0}", 1e15, "1E+15"},
        {"{0}", 0.0001, "0.0001"},
        {"{0}", 0.00001, "1E-05"},
        {"{0}", 16777216.0f, "1.6777216E+07"},
        {"{0}", -0.0, "0"},
        {"{0}", kInfinity, "Infinity"},
        {"{0}", -kInfinity, "-Infinity"},
        {"{0}", std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {"{0}", true, "True"},
        {"{0}", "текст", "текст"},
        {"{0:N2}", "text", "text"},
    });
}

TEST(CompositeFormat, StandardNumberFormats) {
    // Ties go away from zero, so 2.25 gives 2.3 and 2.5 gives 3. 1.005 still gives 1.00, because
    // the nearest double lies slightly below the tie. A carry can open a new group, as 999.999
    // becomes 1,000.00, and a result that rounds to zero drops its minus. X shows -1 as eight
    // digits because the argument is a 32-bit int.
    ExpectAll({
        {"{0:N2}", 1234.567, "1,234.57"},
        {"{0:N2}", -1234.567, "-1,234.57"},
        {"{0:N0}", 1234.5, "1,235"},
        {"{0:N2}", 999.999, "1,000.00"},
        {"{0:N}", 1234567, "1,234,567.00"},
        {"{0:N0}", std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
        {"{0:F1}", 2.25, "2.3"},
        {"{0:F2}", 0.125, "0.13"},
        {"{0:F2}", 1.005, "1.00"},
        {"{0:F0}", 2.5, "3"},
        {"{0:F2}", -0.001, "0.00"},
        {"{0:F3}", 7, "7.000"},
        {"{0:D5}", -42, "-00042"},
        {"{0:X}", -1, "FFFFFFFF"},
        {"{0:x8}", 255, "000000ff"},
        {"{0:E}", 1234.5678, "1.234568E+003"},
        {"{0:e2}", 0.000123, "1.23e-004"},
        {"{0:G3}", 12345, "1.23E+04"},
        {"{0:G}", 0.5, "0.5"},
        {"{0:P1}", 0.256, "25.6 %"},
        {"{0:R}", 0.1, "0.1"},
        {"{0:N2}", std::numeric_limits<double>::infinity(), "Infinity"},
    });
}

TEST(CompositeFormat, CustomNumberPatterns) {
    // A 0 always prints a digit and a # only a needed one, so 0.5 under #.## has no leading zero.
    // Each trailing comma divides by a thousand: 123456789 with two gives 123. A percent sign
    // multiplies by 100 first. With sections, -5 takes the second one, which prints no minus of
    // its own, and zero takes the third.
    ExpectAll({
        {"{0:0}", 2.5, "3"},
        {"{0:0}", 123.4, "123"},
        {"{0:0.0}", 3.14159, "3.1"},
        {"{0:0.0}", -0.01, "0.0"},
        {"{0:00}", 5, "05"},
        {"{0:0.##}", 5.0, "5"},
        {"{0:0.##}", 5.5, "5.5"},
        {"{0:#.##}", 0.5, ".5"},
        {"{0:#,##0.##}", 1234567.891, "1,234,567.89"},
        {"{0:0,,}", 123456789, "123"},
        {"{0:0%}", 0.256, "26%"},
        {"{0:0;(0)}", -5, "(5)"},
        {"{0:0;(0);zero}", 0, "zero"},
        {"{0:'#'0}", 7, "#7"},
        {"{0:\\#0}", 7, "#7"},
        {"{0:###-####}", 5551234, "555-1234"},
        {"{0:x 0 y}", 12, "x 12 y"},
    });
}

TEST(CompositeFormat, ItemsTakeTheirArgumentsAlignmentAndEscapedBraces) {
    EXPECT_EQ(CompositeFormat::Format("{1} of {0}, {1} left", 10, 3), "3 of 10, 3 left");
    EXPECT_EQ(CompositeFormat::Format("{0:N2}{1}", 1.5, "K"), "1.50K");
    // A positive width pads on the left and a negative one on the right.
    EXPECT_EQ(CompositeFormat::Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(CompositeFormat::Format("[{0,-5}]", "ab"), "[ab   ]");
    EXPECT_EQ(CompositeFormat::Format("[{0,4}]", "ёж"), "[  ёж]") << "characters, not bytes";
    // The number format is applied before the alignment: 2.25 becomes 2.3, and three blanks then
    // fill the width of 6.
    EXPECT_EQ(CompositeFormat::Format("[{0,6:0.0}]", 2.25), "[   2.3]");
    EXPECT_EQ(CompositeFormat::Format("{{{0}}} {{}}", 1), "{1} {}");
    EXPECT_EQ(CompositeFormat::Format("no items"), "no items");
    EXPECT_EQ(CompositeFormat::Format("{0 }", 4), "4") << "blanks after the index are allowed";
}

TEST(CompositeFormat, AMalformedFormatComesBackUnformattedAfterOneErrorLine) {
    struct Malformed {
        const char* format;
        const char* reason;
    };
    // Every row runs with the arguments 1.5 and 2. That makes index 2 the first one out of range,
    // and D fails because argument 0 is not an integer. Positions in the reasons count from zero,
    // so the brace after "closing " is at 8.
    const Malformed cases[] = {
        {"{2} and {0}", "index 2 but 2 argument(s)"},
        {"{0", "format item at 0 is not closed"},
        {"closing } alone", "unexpected '}' at 8"},
        {"{x}", "expected an argument index at 1"},
        {"{0,}", "expected an alignment at 3"},
        {"{0:D}", "argument 0 with 'D': the specifier suits integers only"},
        {"{1:Q}", "argument 1 with 'Q': unknown format specifier"},
        {"{0:N{1}}", "format item at 0 is not closed"},
    };
    for (const Malformed& c : cases) {
        engine::testing::ConsoleCapture console;
        // The whole format must come back untouched: in "{2} and {0}" the valid second item is not
        // filled in either.
        EXPECT_EQ(CompositeFormat::Format(c.format, 1.5, 2), c.format);
        // Stops the test when the count is wrong, so that the index below cannot run past an empty
        // list.
        ASSERT_EQ(console.Lines().size(), 1u) << c.format;
        EXPECT_EQ(console.Lines()[0].kind, engine::LogKind::Error);
        EXPECT_EQ(console.Lines()[0].text,
                  std::string("Invalid format '") + c.format + "': " + c.reason);
    }
}

}  // namespace
}  // namespace norix
