/*
 * Compares WriteJsonText, which prints into a buffer the caller owns, with ToJsonText, whose
 * output serves as the reference. Records of plain scalars cover the number formats, and records
 * with text, lists or awkward names cover what the direct printing has to leave to the other
 * writer. Both must give the same characters. The last two tests read the text back and check that
 * a buffer is written over without a new allocation.
 */
#include "engine/core/FlatJsonText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace engine {
namespace {

// The values need the full width of their underlying types: 200 read as a signed byte would be
// -56, and -300 does not fit in a byte at all.
enum class Grade : std::uint8_t { None = 0, Gold = 200 };
enum class Shift : std::int16_t { Back = -300, Ahead = 7 };

// Every scalar kind the writer prints itself.
struct Scalars {
    std::int64_t PlayTime = 0;
    std::uint64_t Big = 0;
    int Count = 0;
    char Letter = 0;
    unsigned char Byte = 0;
    bool On = false;
    float Ratio = 0.0f;
    double Exact = 0.0;
    Grade Rank = Grade::None;
    Shift Offset = Shift::Ahead;

    template <class V>
    void Reflect(V& v) {
        v("PlayTime", PlayTime);
        v("Big", Big);
        v("Count", Count);
        v("Letter", Letter);
        v("Byte", Byte);
        v("On", On);
        v("Ratio", Ratio);
        v("Exact", Exact);
        v("Rank", Rank);
        v("Offset", Offset);
    }
};

// Records the document writer must print instead.
struct WithText {
    int Level = 3;
    // The quotes inside the value have to be escaped in the output.
    std::string Pilot = "Ace \"one\"";
    template <class V>
    void Reflect(V& v) {
        v("Level", Level);
        v("Pilot", Pilot);
    }
};
struct WithList {
    std::vector<int> Scores{1, 2};
    float Last = 0.5f;
    template <class V>
    void Reflect(V& v) {
        v("Scores", Scores);
        v("Last", Last);
    }
};
struct RepeatedName {
    int First = 1;
    int Second = 2;
    int Third = 3;
    template <class V>
    void Reflect(V& v) {
        // The same name is given twice, with another between. The value 3 replaces the 1 where A
        // first stood, instead of adding a second entry.
        v("A", First);
        v("B", Second);
        v("A", Third);
    }
};
struct QuotedName {
    int Value = 4;
    template <class V>
    void Reflect(V& v) {
        // Here it is the name, not the value, that needs escaping.
        v("say \"hi\"", Value);
    }
};
struct Nothing {
    template <class V>
    void Reflect(V& /*v*/) {}
};

template <class T>
std::string Written(const T& value) {
    // Old content in the buffer shows that the writer replaces the text; appending would break the
    // comparisons.
    std::string out = "left over from before";
    WriteJsonText(value, out);
    return out;
}

TEST(FlatJsonText, ScalarsPrintAsTheDocumentWriterPrintsThem) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        Scalars value;
    };
    // The rows hold the formats where two number printers tend to part: type limits, fractions
    // without an exact binary form, whole floats, the sign of zero, the smallest subnormals, and
    // NaN and infinity, for which JSON has no number.
    const Case cases[] = {
        {"zeros", {}},
        {"extremes",
         {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::uint64_t>::max(),
          std::numeric_limits<int>::max(), -128, 255, true, 3.4e38f, -1e-300, Grade::Gold,
          Shift::Back}},
        {"fractions", {12345, 7, -1, 'A', 1, false, 0.1f, 1.0 / 3.0, Grade::None, Shift::Ahead}},
        {"whole floats", {0, 0, 0, 0, 0, false, 2.0f, 1e21, Grade::None, Shift::Ahead}},
        {"negative zero", {0, 0, 0, 0, 0, false, -0.0f, -0.0, Grade::None, Shift::Ahead}},
        {"not finite", {0, 0, 0, 0, 0, false, nan, -inf, Grade::None, Shift::Ahead}},
        {"tiny", {0, 0, 0, 0, 0, false, 1e-45f, 5e-324, Grade::None, Shift::Ahead}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Written(c.value), ToJsonText(c.value)) << c.what;
    }
}

TEST(FlatJsonText, OtherRecordsGiveTheDocumentWritersText) {
    EXPECT_EQ(Written(WithText{}), ToJsonText(WithText{}));
    EXPECT_EQ(Written(WithList{}), ToJsonText(WithList{}));
    EXPECT_EQ(Written(RepeatedName{}), ToJsonText(RepeatedName{}));
    EXPECT_EQ(Written(RepeatedName{}), R"({"A":3,"B":2})") << "one entry, first place, last value";
    EXPECT_EQ(Written(QuotedName{}), ToJsonText(QuotedName{}));
    EXPECT_EQ(Written(Nothing{}), "{}");
}

TEST(FlatJsonText, TextReadsBackAsTheSameRecord) {
    // 1ull << 63 is one more than the largest signed 64-bit value, so it survives only if it is
    // handled as unsigned throughout. 0.7f has no exact binary form and needs enough digits to
    // come back equal.
    Scalars original{-42, 1ull << 63, 17, 'z', 9, true, 0.7f, 2.5, Grade::Gold, Shift::Back};
    std::string text;
    WriteJsonText(original, text);
    Scalars copy;
    ASSERT_TRUE(FromJsonText(text, copy)) << text;
    EXPECT_EQ(copy.PlayTime, original.PlayTime);
    EXPECT_EQ(copy.Big, original.Big);
    EXPECT_EQ(copy.Letter, original.Letter);
    EXPECT_EQ(copy.On, original.On);
    EXPECT_EQ(copy.Ratio, original.Ratio);
    EXPECT_EQ(copy.Rank, original.Rank);
    EXPECT_EQ(copy.Offset, original.Offset);
}

TEST(FlatJsonText, ABufferIsReusedWithoutGrowingForTheSameRecord) {
    Scalars value{123456789, 5, 1, 'q', 2, true, 0.25f, 9.75, Grade::Gold, Shift::Back};
    std::string text;
    WriteJsonText(value, text);
    // A copy, not a reference, so the last check can show that the second write really changed the
    // text.
    const std::string first = text;
    const char* storage = text.data();
    const std::size_t capacity = text.capacity();
    // The count goes from 1 to 2, one digit either way, so the new text fits the old storage
    // exactly.
    value.Count = 2;  // same length of text
    WriteJsonText(value, text);
    EXPECT_EQ(text.data(), storage) << "written over in place";
    EXPECT_EQ(text.capacity(), capacity);
    EXPECT_EQ(text, ToJsonText(value));
    EXPECT_NE(text, first);
}

}  // namespace
}  // namespace engine
