/*
 * Turns text into positioned glyph quads and strike segments. Build first gets the style spans,
 * then Decode flattens them into one character list with scaled advances, BreakLines cuts that
 * list into index ranges, and a last loop places each range by the alignment. Each step reads what
 * the one before left in the member buffers, so the order is fixed. Characters, glyphs and strikes
 * refer to their style by span index.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include <imgui.h>

namespace engine::ui {

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

// One code point from UTF-8 at `at`, advancing it; malformed bytes read as U+FFFD one at a time.
std::uint32_t NextCodepoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    if (first < 0x80) {
        ++at;
        return first;
    }
    int length = 0;
    std::uint32_t cp = 0;
    // The smallest value that needs this many bytes. It exposes overlong forms: C0 80 decodes to
    // 0, which is below 0x80 and so becomes U+FFFD.
    std::uint32_t minimum = 0;
    if ((first & 0xE0) == 0xC0) {
        length = 2;
        cp = first & 0x1F;
        minimum = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3;
        cp = first & 0x0F;
        minimum = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4;
        cp = first & 0x07;
        minimum = 0x10000;
    } else {
        ++at;
        return kReplacement;
    }
    // A sequence cut off by the end of the text gives up one byte only, so E2 82 at the end reads
    // as two replacements.
    if (at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++at;
            return kReplacement;
        }
        // Each continuation byte adds six bits: D0 96 starts as 0x10 and becomes 0x10 << 6 | 0x16
        // = 0x416.
        cp = (cp << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(length);
    // The sequence was well formed and is already consumed, so an overlong form, a surrogate or a
    // value past the Unicode range yields one replacement for all its bytes.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return kReplacement;
    }
    return cp;
}

bool IsSpace(std::uint32_t cp) {
    return cp == ' ' || cp == '\t';
}

}  // namespace

// Span offsets are bytes into `text`, so `text` must be the string the spans were made from.
// Newlines stay in the list, without glyph or advance, for BreakLines to find.
void TextLayout::Decode(std::string_view text, const TextLayoutSettings& settings, ImFont& regular,
                        ImFont& bold) {
    _chars.clear();
    for (std::uint32_t s = 0; s < _spans.size(); ++s) {
        const RichTextSpan& span = _spans[s];
        ImFont& font = (settings.bold || span.style.bold) ? bold : regular;
        // From the font's baked pixels to label units: 20-unit text from a font baked at 40 has a
        // scale of 0.5.
        const float scale = settings.fontSize / font.FontSize;
        const std::string_view part = text.substr(span.begin, span.end - span.begin);
        for (std::size_t at = 0; at < part.size();) {
            std::uint32_t cp = NextCodepoint(part, at);
            // Dropped, so that CR LF counts as one line break.
            if (cp == '\r') {
                continue;
            }
            if (cp == '\t') {
                cp = ' ';
            }
            const ImFontGlyph* glyph = nullptr;
            float advance = 0.0f;
            if (cp != '\n') {
                // ImWchar can be 16 bits wide, where a cast would turn 0x1F600 into the unrelated
                // 0xF600. Such code points show the font's fallback character instead.
                glyph = font.FindGlyph(cp <= 0xFFFF ? static_cast<ImWchar>(cp)
                                                    : static_cast<ImWchar>(font.FallbackChar));
                advance = glyph != nullptr ? glyph->AdvanceX * scale : 0.0f;
            }
            _chars.push_back(Char{cp, s, advance, glyph});
        }
    }
}

// Greedy wrapping into half-open ranges of _chars. The last range is added unconditionally, so
// empty text still has one empty line, and a trailing newline opens another.
void TextLayout::BreakLines(const TextLayoutSettings& settings) {
    _lines.clear();
    const bool wrap = settings.wrap && settings.width > 0.0f;
    std::uint32_t lineStart = 0;
    std::int64_t lastSpace = -1;
    float x = 0.0f;
    const auto count = static_cast<std::uint32_t>(_chars.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        const Char& c = _chars[i];
        if (c.codepoint == '\n') {
            _lines.push_back({lineStart, i});
            lineStart = i + 1;
            lastSpace = -1;
            x = 0.0f;
            continue;
        }
        // Requiring i > lineStart leaves at least one character on every wrapped line, even when
        // the label is narrower than a glyph. A space never causes a break; it hangs past the edge
        // and LineWidth ignores it there.
        if (wrap && i > lineStart && !IsSpace(c.codepoint) && x + c.advance > settings.width) {
            std::uint32_t next = i;
            if (lastSpace >= static_cast<std::int64_t>(lineStart)) {
                _lines.push_back({lineStart, static_cast<std::uint32_t>(lastSpace)});
                // The space at the break belongs to neither line. With advances of 10 and a width
                // of 50, "abc def" overflows at 'e' (50 + 10): the first line is [0, 3) and the
                // next starts at 4.
                next = static_cast<std::uint32_t>(lastSpace) + 1;
            } else {
                _lines.push_back({lineStart, i});  // one word wider than the label: cut it
            }
            lineStart = next;
            lastSpace = -1;
            x = 0.0f;
            // The start of the current word moves down with it, so its width counts towards the
            // new line.
            for (std::uint32_t j = next; j < i; ++j) {
                x += _chars[j].advance;
            }
        }
        if (IsSpace(c.codepoint)) {
            lastSpace = i;
        }
        x += c.advance;
    }
    _lines.push_back({lineStart, count});
}

// Trailing spaces are left out so that they do not shift centred or right-aligned lines; leading
// ones do count.
float TextLayout::LineWidth(const Line& line) const {
    std::uint32_t end = line.end;
    while (end > line.begin && IsSpace(_chars[end - 1].codepoint)) {
        --end;
    }
    float width = 0.0f;
    for (std::uint32_t i = line.begin; i < end; ++i) {
        width += _chars[i].advance;
    }
    return width;
}

void TextLayout::Build(std::string_view text, const TextLayoutSettings& settings, ImFont& regular,
                       ImFont& bold) {
    if (settings.richText) {
        _parser.Parse(text, _spans);
    } else {
        _spans.clear();
        if (!text.empty()) {
            _spans.push_back(RichTextSpan{0, static_cast<std::uint32_t>(text.size()), {}});
        }
    }
    Decode(text, settings, regular, bold);
    BreakLines(settings);

    _glyphs.clear();
    _strikes.clear();
    const float size = std::max(settings.fontSize, 0.0f);
    const float lineHeight = size * settings.lineSpacing;
    // Line spacing applies between lines only, and the last line adds its plain size: three lines
    // of size 20 at spacing 1.5 take 2 * 30 + 20 = 80.
    const float blockHeight =
        _lines.empty() ? 0.0f : lineHeight * static_cast<float>(_lines.size() - 1) + size;
    // Negative when the block is taller than the rectangle: 80 in 60 starts at -10 for middle
    // alignment, spilling equally at both ends.
    const float top = (settings.height - blockHeight) * VerticalFraction(settings.alignment);
    _strikeThickness = std::max(size * 0.07f, 1.0f);
    float widest = 0.0f;
    for (std::size_t l = 0; l < _lines.size(); ++l) {
        const Line& line = _lines[l];
        const float width = LineWidth(line);
        widest = std::max(widest, width);
        float pen = (settings.width - width) * HorizontalFraction(settings.alignment);
        const float lineTop = top + lineHeight * static_cast<float>(l);
        for (std::uint32_t i = line.begin; i < line.end; ++i) {
            const Char& c = _chars[i];
            const RichTextSpan& span = _spans[c.span];
            if (span.style.strike) {
                const ImFont& font = (settings.bold || span.style.bold) ? bold : regular;
                const float scale = size / font.FontSize;
                const float y = lineTop + font.Ascent * scale - size * 0.28f;
                // Neighbouring characters of a span share one segment. Exact float comparison
                // works because x1 was stored as the same sum that pen then advanced to.
                if (!_strikes.empty() && _strikes.back().span == c.span &&
                    _strikes.back().x1 == pen && _strikes.back().y == y) {
                    _strikes.back().x1 = pen + c.advance;
                } else if (!IsSpace(c.codepoint) || i + 1 < line.end) {
                    // A space that ends the line starts no segment, although one already running
                    // extends over it.
                    _strikes.push_back(Strike{pen, pen + c.advance, y, c.span});
                }
            }
            if (c.glyph != nullptr && c.glyph->Visible && !IsSpace(c.codepoint)) {
                const ImFont& font = (settings.bold || span.style.bold) ? bold : regular;
                const float scale = size / font.FontSize;
                const ImFontGlyph& g = *c.glyph;
                _glyphs.push_back(Glyph{pen + g.X0 * scale, lineTop + g.Y0 * scale,
                                        pen + g.X1 * scale, lineTop + g.Y1 * scale, g.U0, g.V0,
                                        g.U1, g.V1, c.span});
            }
            pen += c.advance;
        }
    }
    _extent = {widest, blockHeight};
}

}  // namespace engine::ui
