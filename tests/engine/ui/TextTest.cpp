// Text labels: the UI font covers Russian as well as English, lines break and wrap where they
// should, alignment moves lines inside the label, and struck-through spans get their lines.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Text.h"
#include "engine/ui/UiFonts.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui {
namespace {

using testing::UiFixture;

// Measures layout results instead of comparing pictures. The layout tests hand TextLayout::Build a
// text, a settings struct and the shared regular and bold fonts, then read back line count,
// extent, glyph boxes and strike lines. The last test takes the longer path: a Text component on a
// canvas, a built frame and its vertices. Layout and vertex coordinates have y growing downwards,
// while rectangles are placed from the lower-left corner with y growing upwards.
TEST(UiFonts, CoverLatinCyrillicAndCommonPunctuation) {
    UiFonts& fonts = UiFonts::Shared();
    for (ImFont* font : {&fonts.Regular(), &fonts.Bold()}) {
        for (const ImWchar c :
             {ImWchar('A'), ImWchar('z'), ImWchar(0x0416) /* Ж */, ImWchar(0x044F) /* я */,
              ImWchar(0x0451) /* ё */, ImWchar(0x2014) /* em dash */, ImWchar(0x00AB) /* « */,
              ImWchar(0x2116) /* № */}) {
            // The NoFallback lookup returns null for a missing glyph. The plain lookup would hand
            // back the font's substitute glyph, and a gap in the font would go unseen.
            EXPECT_NE(font->FindGlyphNoFallback(c), nullptr) << "code point " << c;
        }
    }
    EXPECT_NE(&fonts.Regular(), &fonts.Bold()) << "bold text has a font of its own";
}

TEST(TextLayout, BreaksAndWrapsLines) {
    struct Case {
        const char* what;
        const char* text;
        const char* widthOf;  // the label is as wide as this text on one line (or 1000)
        bool wrap;
        int lines;
    };
    const Case cases[] = {
        {"short text fits", "Launch", nullptr, true, 1},
        {"explicit line breaks", "one\ntwo\nthree", nullptr, true, 3},
        {"words wrap at the last space that fits", "Launch the strike drone now",
         "Launch the strike", true, 2},
        {"without wrapping a line runs on", "Launch the strike drone now", "Launch the strike",
         false, 1},
        {"a word wider than the label is cut", "ЖЖЖЖЖЖЖЖЖ", "ЖЖЖ", true, 3},
        {"an empty text has one empty line", "", nullptr, true, 1},
        {"tags take no room", "<b>Tank</b> <s>2/2</s>", "<b>Tank</b> <s>2/2</s>", true, 1},
    };
    UiFonts& fonts = UiFonts::Shared();
    for (const Case& c : cases) {
        TextLayoutSettings settings;
        settings.fontSize = 36;
        settings.width = 1000;
        TextLayout layout;
        // The limit is measured, not written in pixels, so the cases hold for other fonts too.
        // Width 1000 is used to lay out widthOf on one line, and its extent plus half a unit
        // becomes the label width; the half keeps rounding from pushing the last word out. With
        // room for three letters, nine of them need three lines.
        if (c.widthOf != nullptr) {
            layout.Build(c.widthOf, settings, fonts.Regular(), fonts.Bold());
            settings.width = layout.Extent().x + 0.5f;
        }
        settings.wrap = c.wrap;
        // The same layout object is built a second time when the width was measured, so Build has
        // to replace the earlier result; lines left over would raise the count.
        layout.Build(c.text, settings, fonts.Regular(), fonts.Bold());
        EXPECT_EQ(layout.LineCount(), c.lines) << c.what;
        // An unwrapped line is expected to run past the width, so the extent is checked only when
        // wrapping is on.
        if (c.wrap) {
            EXPECT_LE(layout.Extent().x, settings.width) << c.what << ": nothing sticks out";
        }
    }
}

TEST(TextLayout, AlignmentPlacesLinesInsideTheLabel) {
    UiFonts& fonts = UiFonts::Shared();
    // Lays out one word in a 600x200 label and returns the box around all its glyphs as left,
    // right, top, bottom; the indexes 0 to 3 below follow that order.
    auto bounds = [&](TextAnchor anchor) {
        TextLayout layout;
        TextLayoutSettings settings;
        settings.width = 600;
        settings.height = 200;
        settings.alignment = anchor;
        layout.Build("Ready", settings, fonts.Regular(), fonts.Bold());
        // The limits start inside out so that the first glyph replaces all four. If no glyph came
        // out they would stay that way and the checks below would fail.
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        for (const TextLayout::Glyph& g : layout.Glyphs()) {
            left = std::min(left, g.x0);
            right = std::max(right, g.x1);
            top = std::min(top, g.y0);
            bottom = std::max(bottom, g.y1);
        }
        return std::array<float, 4>{left, right, top, bottom};
    };
    const auto upperLeft = bounds(TextAnchor::UpperLeft);
    const auto middleCenter = bounds(TextAnchor::MiddleCenter);
    const auto lowerRight = bounds(TextAnchor::LowerRight);
    EXPECT_LT(upperLeft[0], 5.0f);
    EXPECT_LT(upperLeft[2], 20.0f);
    // The middle of the label is 600 / 2 = 300 across and 200 / 2 = 100 down. The vertical
    // tolerance is wider because glyph boxes need not sit centred in their line.
    EXPECT_NEAR((middleCenter[0] + middleCenter[1]) / 2, 300.0f, 5.0f);
    EXPECT_NEAR((middleCenter[2] + middleCenter[3]) / 2, 100.0f, 8.0f);
    EXPECT_GT(lowerRight[1], 590.0f);
    EXPECT_LE(lowerRight[1], 600.0f + 0.5f);
    EXPECT_GT(lowerRight[3], 180.0f);
}

TEST(TextLayout, StruckSpansGetALineAcrossTheirGlyphsInTheirColour) {
    UiFonts& fonts = UiFonts::Shared();
    TextLayout layout;
    TextLayoutSettings settings;
    settings.width = 1000;
    layout.Build("Tank <color=#4CAF50><s>2/2</s></color> ok", settings, fonts.Regular(),
                 fonts.Bold());
    // This has to stop the test on failure, since the first strike is read right after it.
    ASSERT_EQ(layout.Strikes().size(), 1u);
    const TextLayout::Strike& strike = layout.Strikes()[0];
    // A strike holds an index into the spans, and glyphs carry the same index, which ties the line
    // to its letters and its colour. The s tag sits inside the colour tag, so this one span must
    // show both styles.
    const RichTextSpan& span = layout.Spans()[strike.span];
    EXPECT_TRUE(span.style.strike);
    EXPECT_TRUE(span.style.hasColor);
    float left = 1e9f, right = -1e9f;
    for (const TextLayout::Glyph& g : layout.Glyphs()) {
        // The words before and after the struck part belong to other spans and would widen the
        // range.
        if (g.span == strike.span) {
            left = std::min(left, g.x0);
            right = std::max(right, g.x1);
        }
    }
    EXPECT_LE(strike.x0, left + 1.0f);
    EXPECT_GE(strike.x1, right - 1.0f);
    EXPECT_GT(strike.y, 5.0f);
    EXPECT_LT(strike.y, 36.0f);
}

TEST(Text, ALabelIsDrawnInsideItsRectangleAndRelaidOnlyWhenSomethingChanges) {
    UiFixture ui;
    Canvas& canvas = ui.MakeCanvas();
    Text& label = UiFixture::MakeRect(canvas.GetGameObject(), "Label", {100, 100}, {400, 100})
                      .GetGameObject()
                      .AddComponent<Text>();
    label.SetText("Миссия выполнена");
    label.SetFontSize(30);
    ui.Ui().BuildDrawData();
    const ImDrawList& list = *ui.Ui().DrawData()->CmdLists[0];
    // Each letter is a quad of four vertices. The text has 15 visible letters, about 60 vertices,
    // so asking for more than 40 leaves room and still rules out a label that is mostly missing.
    ASSERT_GT(list.VtxBuffer.Size, 4 * 10) << "a quad per visible letter";
    for (const ImDrawVert& v : list.VtxBuffer) {
        EXPECT_GE(v.pos.x, 100.0f - 2.0f);
        EXPECT_LE(v.pos.x, 500.0f + 2.0f);
        // The rectangle spans y 100 to 200 from the bottom of the screen, but vertices count from
        // the top of its 1080 rows, so it covers 880 to 980 here. Two pixels are allowed on each
        // side.
        EXPECT_GE(v.pos.y, 1080.0f - 200.0f - 2.0f);
        EXPECT_LE(v.pos.y, 1080.0f - 100.0f + 2.0f);
    }
    const TextLayout* before = &label.Layout({400, 100});
    const auto* glyphs = before->Glyphs().data();
    // Setting an equal string must not count as a change, so the glyph array is expected at the
    // address taken before.
    label.SetText("Миссия выполнена");
    EXPECT_EQ(label.Layout({400, 100}).Glyphs().data(), glyphs) << "same text, same layout";
    EXPECT_EQ(ui.Driver().LabelText("Canvas/Label"), "Миссия выполнена");
    label.SetText("<b>Done</b>");
    // The label is set with bold tags, and the visible text is what remains without them.
    EXPECT_EQ(ui.Driver().VisibleText("Canvas/Label"), "Done");
}

}  // namespace
}  // namespace engine::ui
