// Animation-parameter hashes: the published FNV-1a vectors, and enumeration values by name.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/EnumNames.h"
#include "framework/core/AnimationsExtensions.h"

namespace norix::animtest {

// Hashes plain text and enumeration values and compares the two. The name table made by the macro
// below turns a value into its name before hashing, so the hash of Speed depends on its spelling
// and not on its number.
enum class Param { Idle = 0, Speed = 1 };
ENGINE_ENUM_NAMES(Param, Idle, Speed)

namespace {

TEST(AnimationsExtensions, HashIsFnv1a32) {
    struct Case {
        std::string_view name;
        std::uint32_t hash;
    };
    const Case cases[] = {{"", 0x811c9dc5u}, {"a", 0xe40c292cu}, {"foobar", 0xbf9cf968u}};
    for (const auto& c : cases) {
        // The cast makes the comparison unsigned, so a hash with the top bit set, such as
        // 0xe40c292c for "a", matches the table as written.
        EXPECT_EQ(static_cast<std::uint32_t>(AnimationsExtensions::ToAnimatorHash(c.name)), c.hash)
            << "name '" << c.name << "'";
    }
}

TEST(AnimationsExtensions, EnumerationValuesHashTheirNames) {
    EXPECT_EQ(AnimationsExtensions::ToAnimatorHash(Param::Speed),
              AnimationsExtensions::ToAnimatorHash("Speed"));
    EXPECT_EQ(AnimationsExtensions::ToAnimatorHash(static_cast<Param>(5)),
              AnimationsExtensions::ToAnimatorHash("5"))
        << "a value without a name hashes its number";
    EXPECT_NE(AnimationsExtensions::ToAnimatorHash(Param::Speed),
              AnimationsExtensions::ToAnimatorHash(Param::Idle));
}

}  // namespace
}  // namespace norix::animtest
