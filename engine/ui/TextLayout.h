#pragma once
// Lays a label's text out once (rich-text styles, line breaks, word wrapping, alignment) into
// glyph quads and strike-through segments, in the label's local units measured from its
// rectangle's top-left corner, y down. Drawing then only maps these to the screen. Buffers are
// kept between builds, so laying out text of a similar length again allocates nothing.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

struct ImFont;
struct ImFontGlyph;

namespace engine::ui {

struct TextLayoutSettings {
    float fontSize = 36.0f;
    float width = 0.0f;   // of the rectangle; wrapping needs it
    float height = 0.0f;  // of the rectangle; vertical alignment needs it
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    bool bold = false;
    float lineSpacing = 1.0f;

    bool operator==(const TextLayoutSettings&) const = default;
};

class TextLayout {
public:
    struct Glyph {
        float x0, y0, x1, y1;
        float u0, v0, u1, v1;
        std::uint32_t span;  // index into Spans(): its style
    };
    struct Strike {
        float x0, x1, y;  // y is the line's centre
        std::uint32_t span;
    };

    void Build(std::string_view text, const TextLayoutSettings& settings, ImFont& regular,
               ImFont& bold);

    std::span<const Glyph> Glyphs() const { return _glyphs; }
    std::span<const Strike> Strikes() const { return _strikes; }
    std::span<const RichTextSpan> Spans() const { return _spans; }
    float StrikeThickness() const { return _strikeThickness; }
    int LineCount() const { return static_cast<int>(_lines.size()); }
    // The laid-out block: widest line and total height.
    glm::vec2 Extent() const { return _extent; }

private:
    struct Char {
        std::uint32_t codepoint;
        std::uint32_t span;
        float advance;
        const ImFontGlyph* glyph;
    };
    struct Line {
        std::uint32_t begin;
        std::uint32_t end;
    };
    void Decode(std::string_view text, const TextLayoutSettings& settings, ImFont& regular,
                ImFont& bold);
    void BreakLines(const TextLayoutSettings& settings);
    float LineWidth(const Line& line) const;

    RichTextParser _parser;
    std::vector<RichTextSpan> _spans;
    std::vector<Char> _chars;
    std::vector<Line> _lines;
    std::vector<Glyph> _glyphs;
    std::vector<Strike> _strikes;
    float _strikeThickness = 0.0f;
    glm::vec2 _extent{0.0f, 0.0f};
};

}  // namespace engine::ui
