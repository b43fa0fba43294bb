// Upper case by the full Unicode mapping, Cyrillic and letters that become several included.
#include "framework/services/TextCase.h"

#include <gtest/gtest.h>

namespace norix {
namespace {

// Compares whole strings with their upper case and checks that the conversion tolerates broken
// input. The full mapping works on text and may lengthen it, as when the six letters of straße
// become seven. The simple mapping takes one code point and returns one.
TEST(TextCase, UpperCaseCoversEveryCasedScript) {
    struct Case {
        const char* text;
        const char* upper;
    };
    const Case cases[] = {
        {"", ""},
        {"drone 12", "DRONE 12"},
        {"миссия выполнена", "МИССИЯ ВЫПОЛНЕНА"},
        {"ёжик, їжак, ґанок, ў", "ЁЖИК, ЇЖАК, ҐАНОК, Ў"},
        {"Ελληνικά ς", "ΕΛΛΗΝΙΚΆ Σ"},
        {"straße", "STRASSE"},
        {"ﬁre", "FIRE"},
        {"ǆ ǉ", "Ǆ Ǉ"},
        {"ａｂｃ", "ＡＢＣ"},
        {"ÀÉÎ already", "ÀÉÎ ALREADY"},
        {"'missingkey'", "'MISSINGKEY'"},
        {"日本語 ✓", "日本語 ✓"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextCase::ToUpper(c.text), c.upper) << c.text;
    }
}

TEST(TextCase, BytesThatAreNotUtf8PassThroughUnchanged) {
    // The bytes are one that never occurs in UTF-8, an overlong pair and a cut-off sequence, while
    // the ASCII letters around them still change. The literals are split because a hex escape
    // would otherwise swallow the following b or c.
    EXPECT_EQ(TextCase::ToUpper("a\xFF"
                                "b\xC0\xAF"
                                "c\xD0"),
              "A\xFF"
              "B\xC0\xAF"
              "C\xD0");
    EXPECT_EQ(TextCase::ToUpper("\xED\xA0\x80x"), "\xED\xA0\x80X") << "a surrogate is no letter";
}

TEST(TextCase, SimpleMappingOfSingleLetters) {
    EXPECT_EQ(TextCase::ToUpperSimple(U'я'), U'Я');
    EXPECT_EQ(TextCase::ToUpperSimple(U'Я'), U'Я');
    // In this run upper and lower case alternate, so the capital sits one code point below its
    // small letter.
    EXPECT_EQ(TextCase::ToUpperSimple(U'ā'), U'Ā') << "every second letter of a run";
    EXPECT_EQ(TextCase::ToUpperSimple(U'Ā'), U'Ā');
    EXPECT_EQ(TextCase::ToUpperSimple(U'𐐨'), U'𐐀') << "beyond the first plane";
}

}  // namespace
}  // namespace norix
