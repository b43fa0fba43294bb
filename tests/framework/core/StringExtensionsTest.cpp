// Text forms of values that may be absent.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/EnumNames.h"
#include "framework/core/StringExtensions.h"

namespace norix::stringtest {

// The one-byte underlying type matters: std::uint8_t is normally a character type, so streaming
// the raw value 65 would print A. A wider type would not exercise that case.
enum class Mode : std::uint8_t { Casual = 0, Acro = 1 };
ENGINE_ENUM_NAMES(Mode, Casual, Acro)

namespace {

TEST(StringExtensions, PresentValuesInTheirTextForm) {
    // The value must be formatted as a float. Widened to double first, 0.1f would need many more
    // digits to read back exactly.
    EXPECT_EQ(StringExtensions::ToStringOrDefault(std::optional<float>{0.1f}), "0.1")
        << "shortest text that reads back";
    EXPECT_EQ(StringExtensions::ToStringOrDefault(std::optional<double>{-2.5e-7}), "-2.5e-07");
    EXPECT_EQ(StringExtensions::ToStringOrDefault(std::optional<std::int64_t>{-42}), "-42");
    EXPECT_EQ(StringExtensions::ToStringOrDefault(std::optional<bool>{true}), "True");
    EXPECT_EQ(StringExtensions::ToStringOrDefault(std::optional<Mode>{Mode::Acro}), "Acro");
    EXPECT_EQ(StringExtensions::ToStringOrDefault(std::optional<Mode>{static_cast<Mode>(65)}), "65")
        << "a char-sized value without a name is a number, not the letter A";
    // Passes a pointer to a string, where the next check passes a character literal; both count as
    // present, so "none" is ignored.
    const std::string text = "Menu";
    EXPECT_EQ(StringExtensions::ToStringOrDefault(&text, "none"), "Menu");
    EXPECT_EQ(StringExtensions::ToStringOrDefault("Mission1", "none"), "Mission1");
}

TEST(StringExtensions, AbsentValuesGiveTheDefault) {
    EXPECT_EQ(StringExtensions::ToStringOrDefault(std::optional<int>{}, "n/a"), "n/a");
    // Without a second argument the default is empty text.
    EXPECT_EQ(StringExtensions::ToStringOrDefault(std::optional<int>{}), "");
    // Typed null pointers count as absent and are not dereferenced.
    const int* none = nullptr;
    EXPECT_EQ(StringExtensions::ToStringOrDefault(none, "n/a"), "n/a");
    const char* noText = nullptr;
    EXPECT_EQ(StringExtensions::ToStringOrDefault(noText, "n/a"), "n/a");
}

}  // namespace
}  // namespace norix::stringtest
