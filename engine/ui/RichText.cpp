/*
 * Splits marked-up text into styled byte ranges that leave out the effective tags. Parse makes two
 * passes: the first reads tags with ReadTag and pairs opens with closes on a stack, the second
 * walks the paired tags and emits the text between them. Both passes share `_tags` and `_stack`,
 * which are cleared at the start of a call, so one parser must not run two parses at once. Offsets
 * are 32-bit, so the text has to be shorter than 4 GiB.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>

namespace engine::ui {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from `b` as `a`
    // has. The casts matter because std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// Writes `out` only once all digits have proved valid. The length test comes first, so front() is
// not reached on empty text.
bool RichTextParser::ParseHexColor(std::string_view text, glm::vec4& out) {
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#') {
        return false;
    }
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // Runs three times for 7 characters and four times for 9, so alpha keeps its 1.0 in the short
    // form. The pair "80" gives 8 * 16 + 0 = 128, or about 0.502.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int high = HexDigit(text[1 + i * 2]);
        const int low = HexDigit(text[2 + i * 2]);
        if (high < 0 || low < 0) {
            return false;
        }
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = glm::vec4(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

// May leave `out` partly filled when it returns false, so the caller must discard it then.
bool RichTextParser::ReadTag(std::string_view text, std::uint32_t at, Tag& out) {
    const std::size_t close = text.find('>', at + 1);
    const std::size_t nextOpen = text.find('<', at + 1);
    // Another '<' before the '>' means this one is plain text: in "a < b <b>" the first is
    // rejected and the second still gets its turn.
    if (close == std::string_view::npos || nextOpen < close) {
        return false;
    }
    std::string_view body = text.substr(at + 1, close - at - 1);
    out.begin = at;
    out.end = static_cast<std::uint32_t>(close + 1);
    out.open = body.empty() || body.front() != '/';
    out.matched = false;
    if (!out.open) {
        body.remove_prefix(1);
    }
    if (EqualsIgnoreCase(body, "b")) {
        out.kind = TagKind::Bold;
        return true;
    }
    if (EqualsIgnoreCase(body, "s")) {
        out.kind = TagKind::Strike;
        return true;
    }
    out.kind = TagKind::Color;
    if (!out.open) {
        return EqualsIgnoreCase(body, "color");
    }
    constexpr std::string_view prefix = "color=";
    return body.size() > prefix.size() && EqualsIgnoreCase(body.substr(0, prefix.size()), prefix) &&
           ParseHexColor(body.substr(prefix.size()), out.color);
}

void RichTextParser::Parse(std::string_view text, std::vector<RichTextSpan>& out) {
    out.clear();
    _tags.clear();
    _stack.clear();
    // Find the tags and pair them; only paired tags take effect.
    for (std::size_t at = text.find('<'); at != std::string_view::npos;
         at = text.find('<', at + 1)) {
        Tag tag{};
        if (!ReadTag(text, static_cast<std::uint32_t>(at), tag)) {
            continue;
        }
        const auto index = static_cast<std::uint32_t>(_tags.size());
        _tags.push_back(tag);
        if (tag.open) {
            // Only the innermost open tag can be closed. In "<b><s></b></s>" the "</b>" meets an
            // open "<s>" and stays unpaired, then "</s>" pairs, so only the strike takes effect
            // and both bold tags remain as text.
            _stack.push_back(index);
        } else if (!_stack.empty() && _tags[_stack.back()].kind == tag.kind) {
            _tags[_stack.back()].matched = true;
            _tags[index].matched = true;
            _stack.pop_back();
        }
        // The loop searches from at + 1, so this resumes exactly at the tag's end.
        at = tag.end - 1;
    }
    // Walk the text again with the paired tags as a style stack.
    _stack.clear();
    RichTextStyle style;
    std::uint32_t cursor = 0;
    auto emit = [&](std::uint32_t begin, std::uint32_t end) {
        if (begin >= end) {
            return;
        }
        if (!out.empty() && out.back().end == begin && out.back().style == style) {
            out.back().end = end;
            return;
        }
        out.push_back(RichTextSpan{begin, end, style});
    };
    // Rebuilds the style from the outermost open tag inwards, so an inner colour overrides an
    // outer one and closing it brings the outer colour back.
    auto restyle = [&] {
        style = RichTextStyle{};
        for (const std::uint32_t i : _stack) {
            const Tag& t = _tags[i];
            if (t.kind == TagKind::Bold) {
                style.bold = true;
            } else if (t.kind == TagKind::Strike) {
                style.strike = true;
            } else {
                style.hasColor = true;
                style.color = t.color;
            }
        }
    };
    for (std::uint32_t i = 0; i < _tags.size(); ++i) {
        const Tag& tag = _tags[i];
        if (!tag.matched) {
            continue;
        }
        // The text before the tag must go out before restyle changes the style. For "a<b>b</b>c"
        // the spans are [0, 1), [4, 5) in bold and [9, 10).
        emit(cursor, tag.begin);
        cursor = tag.end;
        if (tag.open) {
            _stack.push_back(i);
        } else {
            // Paired tags nest properly, so the top entry is this close's own open tag and the
            // stack is not empty.
            _stack.pop_back();
        }
        restyle();
    }
    emit(cursor, static_cast<std::uint32_t>(text.size()));
}

}  // namespace engine::ui
