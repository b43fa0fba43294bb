// Rich-text mark-up: colours, bold and strike-through take effect when tags pair up properly;
// everything else stays in the text as typed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace engine::ui {
namespace {

// Spans as "text|flags" with flags b (bold), s (struck) and #rrggbbaa for a colour.
std::vector<std::string> Describe(std::string_view text) {
    // The parser and the span list are new for each call, so no case can affect the next.
    RichTextParser parser;
    std::vector<RichTextSpan> spans;
    parser.Parse(text, spans);
    std::vector<std::string> out;
    for (const RichTextSpan& span : spans) {
        // A span holds offsets into the text that was parsed, with `end` exclusive, so its words
        // are cut from that same text.
        std::string d(text.substr(span.begin, span.end - span.begin));
        d += '|';
        if (span.style.bold) {
            d += 'b';
        }
        if (span.style.strike) {
            d += 's';
        }
        if (span.style.hasColor) {
            char hex[16];
            const glm::vec4& c = span.style.color;
            // Adding 0.5 before the cast rounds to the nearest whole number; without it, a channel
            // that comes out just under 128 would print as 7f instead of 80.
            std::snprintf(hex, sizeof hex, "#%02x%02x%02x%02x", int(c.x * 255 + 0.5f),
                          int(c.y * 255 + 0.5f), int(c.z * 255 + 0.5f), int(c.w * 255 + 0.5f));
            d += hex;
        }
        out.push_back(d);
    }
    return out;
}

TEST(RichText, ParsesTagsThatPairUpAndKeepsTheRestAsText) {
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    };
    // Two rows are worth tracing. In the crossed one, the closing b does not match the innermost
    // open tag, s, so it stays as text; s then closes, and the opening b, never closed, is text
    // too. In the row with #00f, three digits make no colour tag, so the first closing tag ends
    // the outer red and the second is left over as text.
    const Case cases[] = {
        {"plain", {"plain|"}},
        {"", {}},
        {"a <b>bold</b> word", {"a |", "bold|b", " word|"}},
        {"<s>struck</s>", {"struck|s"}},
        {"<color=#FF0000>red</color>", {"red|#ff0000ff"}},
        {"<color=#00ff0080>half green</color>", {"half green|#00ff0080"}},
        {"<COLOR=#0000FF><B>loud</B></COLOR>", {"loud|b#0000ffff"}},
        {"<color=#4CAF50><s>Tank 2/2</s></color>\nTruck 0/1",
         {"Tank 2/2|s#4caf50ff", "\nTruck 0/1|"}},
        {"<color=#ff0000>a <color=#00f>b</color> c</color>",
         {"a <color=#00f>b|#ff0000ff", " c</color>|"}},
        {"<color=#ff0000>outer <color=#0000ff>inner</color> outer</color>",
         {"outer |#ff0000ff", "inner|#0000ffff", " outer|#ff0000ff"}},
        // Unknown, malformed and unbalanced tags are text.
        {"<i>italic</i>", {"<i>italic</i>|"}},
        {"<color=red>named</color>", {"<color=red>named</color>|"}},
        {"<color=#12345>five digits</color>", {"<color=#12345>five digits</color>|"}},
        {"<color=#GG0000>not hex</color>", {"<color=#GG0000>not hex</color>|"}},
        {"<b>never closed", {"<b>never closed|"}},
        {"closed </b> never opened", {"closed </b> never opened|"}},
        {"<b><s>crossed</b></s>", {"<b>|", "crossed</b>|s"}},
        {"<b>one</b> and <b>two", {"one|b", " and <b>two|"}},
        {"1 < 2 > 0", {"1 < 2 > 0|"}},
        {"<<b>x</b>", {"<|", "x|b"}},
        {"<", {"<|"}},
        {"<b", {"<b|"}},
        {"<>", {"<>|"}},
        {"</>", {"</>|"}},
        {"Привет, <b>мир</b>", {"Привет, |", "мир|b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(c.text), c.expected) << "for: " << c.text;
    }
}

TEST(RichText, HexColoursTakeSixOrEightDigits) {
    glm::vec4 color;
    ASSERT_TRUE(RichTextParser::ParseHexColor("#3366CC", color));
    EXPECT_FLOAT_EQ(color.x, 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(color.w, 1.0f) << "six digits are opaque";
    // Lower-case digits are accepted like the upper-case ones above, and the last pair sets the
    // alpha.
    ASSERT_TRUE(RichTextParser::ParseHexColor("#3366cc40", color));
    EXPECT_FLOAT_EQ(color.w, 0x40 / 255.0f);
    // In order: no hash sign, then five, seven and nine digits, a space among the digits, and an
    // empty text.
    for (const char* bad : {"3366CC", "#3366C", "#3366CC4", "#3366CC400", "#33 6CC", ""}) {
        EXPECT_FALSE(RichTextParser::ParseHexColor(bad, color)) << bad;
    }
}

TEST(RichText, ParsingAgainAllocatesNothingOnceWarm) {
    RichTextParser parser;
    std::vector<RichTextSpan> spans;
    // Mixes nested tags, a separate pair and an unknown tag that is never closed, so that the
    // parse yields several spans.
    const std::string text = "<color=#ff0000><s>Tank</s></color> <b>1</b>/2 <u>x";
    parser.Parse(text, spans);
    // Taken after the first parse, which is allowed to grow the list.
    const auto capacity = spans.capacity();
    const auto* data = spans.data();
    parser.Parse(text, spans);
    EXPECT_EQ(spans.capacity(), capacity);
    // An unchanged address together with an unchanged capacity shows that the second parse reused
    // the list's storage.
    EXPECT_EQ(spans.data(), data);
}

}  // namespace
}  // namespace engine::ui
