/*
 * Ties the SystemLanguage values to their name table: they run from 0 without gaps, and each name
 * converts back to its own value.
 */
#include "engine/platform/SystemLanguage.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace engine {
namespace {

TEST(SystemLanguage, EveryMemberHasItsNameInOrder) {
    const auto entries = EnumEntries<SystemLanguage>();
    // Unknown has to stay the last member, because its value plus one is taken as the count.
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(SystemLanguage::Unknown) + 1)
        << "a member is missing from the name table";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(entries[i].value), i) << entries[i].name;
        EXPECT_EQ(EnumFromString<SystemLanguage>(entries[i].name), entries[i].value);
    }
    EXPECT_EQ(EnumToString(SystemLanguage::Afrikaans), "Afrikaans");
    EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseSimplified), 40)
        << "stored numbers must not move";
    EXPECT_EQ(EnumToString(SystemLanguage::Unknown), "Unknown");
}

}  // namespace
}  // namespace engine
