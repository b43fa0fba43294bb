/*
 * Draws the frame and grid, then samples each rate curve and lays it over them as a polyline. Draw
 * checks the draw list and the rectangle once, and DrawCurve relies on that check. Both compute
 * positions with y growing upwards and let ToDrawList turn them into draw-list coordinates.
 */
#include "game/ui/RateGraph.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

// 33 points make 32 equal steps, so point 16 samples the stick at 0.5 and point 32 at exactly 1.
constexpr int kPoints = 33;  // along the stick, centre to end
constexpr int kGridLines = 4;

}  // namespace

void RateGraph::Draw(engine::ui::UiDrawContext& context, const engine::ui::UiDrawItem& item) {
    const engine::Rect& r = item.screenRect;
    if (context.drawList == nullptr || r.width <= 0.0f || r.height <= 0.0f) {
        return;
    }
    const glm::vec4 frame = FinalColor(_color, item.alpha);
    const ImU32 frameColor = engine::ui::PackColor(frame.x, frame.y, frame.z, frame.w);
    const ImU32 gridColor = engine::ui::PackColor(frame.x, frame.y, frame.z, frame.w * 0.35f);
    // The smaller axis scale sets the width, with a floor of one: 3 units at a scale of 0.25 give
    // 0.75, drawn as 1.
    const float width =
        std::max(1.0f, _lineWidth * std::min(item.pixelsPerUnit.x, item.pixelsPerUnit.y));
    ImDrawList& list = *context.drawList;
    const ImVec2 min = context.ToDrawList({r.x, r.y + r.height});
    const ImVec2 max = context.ToDrawList({r.x + r.width, r.y});
    // Starting at 1 leaves out the frame's own edge, so the lines fall at 0.25, 0.5 and 0.75.
    for (int i = 1; i < kGridLines; ++i) {
        const float t = static_cast<float>(i) / kGridLines;
        const float x = min.x + (max.x - min.x) * t;
        const float y = min.y + (max.y - min.y) * t;
        list.AddLine({x, min.y}, {x, max.y}, gridColor, 1.0f);
        list.AddLine({min.x, y}, {max.x, y}, gridColor, 1.0f);
    }
    list.AddRect(min, max, frameColor, 0.0f, 0, std::max(1.0f, width * 0.5f));
    // Yaw first, so the two usually equal curves of roll and pitch stay on top.
    DrawCurve(context, item, _rates.Yaw, _yawColor);
    DrawCurve(context, item, _rates.Pitch, _pitchColor);
    DrawCurve(context, item, _rates.Roll, _rollColor);
}

void RateGraph::DrawCurve(engine::ui::UiDrawContext& context, const engine::ui::UiDrawItem& item,
                          const RateCurve& curve, const glm::vec4& color) const {
    if (!curve.IsSet() || _maxDegrees <= 0.0f) {
        return;
    }
    const glm::vec4 c = FinalColor(color, item.alpha);
    const engine::Rect& r = item.screenRect;
    std::array<ImVec2, kPoints> points;
    for (int i = 0; i < kPoints; ++i) {
        const float stick = static_cast<float>(i) / (kPoints - 1);
        // A rate beyond the scale runs flat along the top edge: 1200 against 1000 is held at 1.
        const float share = std::clamp(curve.DegreesPerSecond(stick) / _maxDegrees, 0.0f, 1.0f);
        points[i] = context.ToDrawList({r.x + r.width * stick, r.y + r.height * share});
    }
    const float width =
        std::max(1.0f, _lineWidth * std::min(item.pixelsPerUnit.x, item.pixelsPerUnit.y));
    context.drawList->AddPolyline(points.data(), kPoints, engine::ui::PackColor(c.x, c.y, c.z, c.w),
                                  0, width);
}

}  // namespace game
