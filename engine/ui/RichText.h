#pragma once
// The mark-up a text label understands: <color=#RRGGBB> and <color=#RRGGBBAA> ... </color>,
// <b> ... </b> (bold) and <s> ... </s> (struck through), nested properly. A tag that is not one
// of these, is malformed, or has no partner (a close without an open, an open never closed, a
// close that does not match the innermost open tag) stays in the text as plain characters.

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine::ui {

struct RichTextStyle {
    bool hasColor = false;  // else the label's own colour
    glm::vec4 color{1.0f};
    bool bold = false;
    bool strike = false;

    bool operator==(const RichTextStyle&) const = default;
};

// Visible text: bytes [begin, end) of the source, drawn in `style`.
struct RichTextSpan {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    RichTextStyle style;
};

class RichTextParser {
public:
    // Replaces `out` with the visible spans of `text` in order; neighbouring spans of the same
    // style are merged. Reuses its own buffers, so parsing again allocates nothing once warm.
    void Parse(std::string_view text, std::vector<RichTextSpan>& out);

    // "#RRGGBB" or "#RRGGBBAA" (either case) as RGBA 0..1.
    static bool ParseHexColor(std::string_view text, glm::vec4& out);

private:
    enum class TagKind : std::uint8_t { Bold, Strike, Color };
    struct Tag {
        std::uint32_t begin;  // '<'
        std::uint32_t end;    // one past '>'
        TagKind kind;
        bool open;
        bool matched;
        glm::vec4 color;
    };
    static bool ReadTag(std::string_view text, std::uint32_t at, Tag& out);

    std::vector<Tag> _tags;
    std::vector<std::uint32_t> _stack;  // indices into _tags
};

}  // namespace engine::ui
