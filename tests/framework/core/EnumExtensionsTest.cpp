// Enumeration parsing by exact name or number, conversion between enumerations by name, and the
// two Unknown reports.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "engine/core/EnumNames.h"
#include "engine/core/LogKind.h"
#include "framework/core/EnumExtensions.h"
#include "framework/core/ILoggerService.h"
#include "framework/core/SingleService.h"
#include "tests/support/ConsoleCapture.h"

namespace norix::enumtest {

// Puts three small enumerations through parsing, conversion and the Unknown reports. They differ
// on purpose: Fruit and Tree share names at different numbers, so copying a number shows up as a
// wrong member, and Raw has an 8-bit range and no name table. Conversion works by way of the name,
// and a value without a name is carried as its number. Text that cannot be read gives the caller's
// default, or the value 0 if none is passed.
enum class Fruit : std::int32_t { None = 0, Apple = 1, Pear = 2 };
ENGINE_ENUM_NAMES(Fruit, None, Apple, Pear)

// The same names at other numbers, and one name Fruit lacks.
enum class Tree : std::int32_t { None = 0, Pear = 1, Oak = 2, Apple = 3 };
ENGINE_ENUM_NAMES(Tree, None, Pear, Oak, Apple)

enum class Raw : std::uint8_t { Zero = 0 };  // no name table

namespace {

// A name must match in full, with the same case and no spaces around it, and a number must be
// whole. A number need not belong to a member: 3 and -5 come back as they are.
TEST(EnumExtensions, TextParsesByExactNameOrDecimalNumber) {
    struct Case {
        std::string_view text;
        Fruit expected;
    };
    // The default is a member other than the zero value, so falling back to it cannot be confused
    // with a result of None.
    const Fruit d = Fruit::Pear;
    const Case cases[] = {
        {"Apple", Fruit::Apple},
        {"None", Fruit::None},
        {"1", Fruit::Apple},
        {"3", static_cast<Fruit>(3)},  // names no member, still read back
        {"-5", static_cast<Fruit>(-5)},
        {" 2 ", Fruit::Pear},
        {"", d},
        {"apple", d},
        {"APPLE", d},
        {" Apple", d},
        {"Banana", d},
        {"1.0", d},
        {"Apple,Pear", d},
        {"99999999999", d},  // out of the underlying range
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EnumExtensions::ToEnumOrDefault(c.text, d), c.expected)
            << "text '" << c.text << "'";
    }
    EXPECT_EQ(EnumExtensions::ToEnumOrDefault<Fruit>("Banana"), Fruit::None)
        << "the default default is the value 0";
}

TEST(EnumExtensions, ANumberOutsideASmallUnderlyingTypeGivesTheDefault) {
    EXPECT_EQ(EnumExtensions::ToEnumOrDefault<Raw>("255"), static_cast<Raw>(255));
    // The range of Raw is 0 to 255. A bare cast would wrap 256 to 0 and -1 to 255, so getting 7
    // back shows that the range is checked before the cast.
    EXPECT_EQ(EnumExtensions::ToEnumOrDefault<Raw>("256", static_cast<Raw>(7)),
              static_cast<Raw>(7));
    EXPECT_EQ(EnumExtensions::ToEnumOrDefault<Raw>("-1", static_cast<Raw>(7)), static_cast<Raw>(7));
}

TEST(EnumExtensions, ConversionBetweenEnumerationsGoesByName) {
    // Number 1 is Apple in Fruit but Pear in Tree, so copying the number would give the wrong
    // member.
    EXPECT_EQ(EnumExtensions::ToEnumOrDefault<Tree>(Fruit::Apple), Tree::Apple) << "1 -> 3";
    EXPECT_EQ(EnumExtensions::ToEnumOrDefault<Tree>(Fruit::Pear), Tree::Pear) << "2 -> 1";
    EXPECT_EQ(EnumExtensions::ToEnumOrDefault<Fruit>(Tree::Oak, Fruit::Pear), Fruit::Pear)
        << "a name Fruit lacks gives the default";
    EXPECT_EQ(EnumExtensions::ToEnumOrDefault<Tree>(static_cast<Fruit>(9)), static_cast<Tree>(9))
        << "a value without a name travels as its number";
    EXPECT_EQ(EnumExtensions::ToEnumOrDefault<Fruit>(Raw::Zero), Fruit::None);
}

TEST(EnumExtensions, IsEnumComparesValues) {
    EXPECT_TRUE(EnumExtensions::IsEnum(Fruit::Pear, Fruit::Pear));
    EXPECT_FALSE(EnumExtensions::IsEnum(Fruit::Pear, Fruit::Apple));
}

TEST(EnumExtensions, UnknownReportsGoToTheConsoleWithoutALogger) {
    // The reports are expected on the console only while no logger is registered, so an instance
    // left by another test must stop this one here.
    ASSERT_EQ(SingleService<ILoggerService>::Instance(), nullptr);
    engine::testing::ConsoleCapture console;

    EnumExtensions::ToEnumUnknown(Fruit::Pear);
    EnumExtensions::ToEnumUnknown(static_cast<Fruit>(7));
    EnumExtensions::ToEnumTypeUnknown(Tree::Oak);
    EnumExtensions::ToEnumTypeUnknown(static_cast<Raw>(42));

    ASSERT_EQ(console.Lines().size(), 4u);
    // The first report names the value and its enumeration, the second only the value. In both, a
    // value without a name is shown as its number.
    const char* const expected[] = {
        "Unknown type 'Pear' in enum 'Fruit'",
        "Unknown type '7' in enum 'Fruit'",
        "Unknown type 'Oak'",
        "Unknown type '42'",
    };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(console.Lines()[i].text, expected[i]);
        EXPECT_EQ(console.Lines()[i].kind, engine::LogKind::Error) << expected[i];
    }
}

}  // namespace
}  // namespace norix::enumtest
