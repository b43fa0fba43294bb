/*
 * Draws a label by laying its text out for the rectangle's current size and mapping the resulting
 * quads to the screen. The layout is cached: Layout rebuilds it when SetText has flagged new text
 * or when the settings differ from those last used. Draw works out one colour per style span, then
 * writes glyphs and strike-throughs straight into the draw list.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/UiFonts.h"

namespace engine::ui {

void Text::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        _textChanged = true;
    }
}

TextLayoutSettings Text::Settings(glm::vec2 size) const {
    TextLayoutSettings settings;
    settings.fontSize = _fontSize;
    settings.width = size.x;
    settings.height = size.y;
    settings.alignment = _alignment;
    settings.wrap = _wrap;
    settings.richText = _richText;
    settings.bold = _bold;
    settings.lineSpacing = _lineSpacing;
    return settings;
}

const TextLayout& Text::Layout(glm::vec2 size) {
    const TextLayoutSettings settings = Settings(size);
    // Plain setters such as SetFontSize raise no flag; comparing the whole settings struct, size
    // included, catches their changes.
    if (_textChanged || !(settings == _laidOutWith)) {
        UiFonts& fonts = UiFonts::Shared();
        _layout.Build(_text, settings, fonts.Regular(), fonts.Bold());
        _laidOutWith = settings;
        _textChanged = false;
    }
    return _layout;
}

void Text::Draw(UiDrawContext& context, const UiDrawItem& item) {
    const Rect& r = item.placement.rect;
    const TextLayout& layout = Layout({r.width, r.height});
    const auto glyphs = layout.Glyphs();
    const auto strikes = layout.Strikes();
    if (glyphs.empty() && strikes.empty()) {
        return;
    }
    // Filled in the order of Spans(), so a glyph's span index also finds its colour.
    _spanColors.clear();
    bool anyVisible = false;
    for (const RichTextSpan& span : layout.Spans()) {
        const glm::vec4 c = FinalColor(span.style.hasColor ? span.style.color : _color, item.alpha);
        anyVisible = anyVisible || c.w > 0.0f;
        _spanColors.push_back(PackColor(c.x, c.y, c.z, c.w));
    }
    if (!anyVisible) {
        return;
    }
    // Layout space is y down from the rectangle's top-left; so is the draw list.
    const float kx = item.pixelsPerUnit.x;
    const float ky = item.pixelsPerUnit.y;
    const float ax = item.screenOrigin.x + r.x * kx;
    // Flips to y down from the top edge: height 1000, origin 300, r.y -20, r.height 50 and ky 2
    // give 1000 - 300 - 60 = 640.
    const float ay = context.screenHeight - item.screenOrigin.y - (r.y + r.height) * ky;
    const auto count = static_cast<int>(glyphs.size() + strikes.size());
    ImDrawList& list = *context.drawList;
    // Two triangles per quad: 6 indices, 4 vertices. The count must match the quads written below
    // exactly.
    list.PrimReserve(count * 6, count * 4);
    for (const TextLayout::Glyph& g : glyphs) {
        list.PrimRectUV(ImVec2(ax + g.x0 * kx, ay + g.y0 * ky),
                        ImVec2(ax + g.x1 * kx, ay + g.y1 * ky), ImVec2(g.u0, g.v0),
                        ImVec2(g.u1, g.v1), _spanColors[g.span]);
    }
    // Kept at least one pixel thick, so small text does not lose its line.
    const float half = std::max(layout.StrikeThickness() * ky, 1.0f) * 0.5f;
    for (const TextLayout::Strike& s : strikes) {
        const float y = ay + s.y * ky;
        list.PrimRect(ImVec2(ax + s.x0 * kx, y - half), ImVec2(ax + s.x1 * kx, y + half),
                      _spanColors[s.span]);
    }
}

}  // namespace engine::ui
