#pragma once
// The set-up window's picture of the Acro rates: degrees per second against the stick from its
// centre to its end, one line per axis (roll, pitch, yaw), on a fixed scale so that presets
// compare at a glance. Without curves (turning by the sensitivities) only the frame is drawn.

#include <glm/vec4.hpp>

#include "engine/ui/Graphic.h"
#include "game/core/RateCurve.h"

namespace game {

class RateGraph final : public engine::ui::Graphic {
public:
    RateGraph() : Graphic(false) {}

    void Show(const AxisRates& rates) { _rates = rates; }
    const AxisRates& Shown() const { return _rates; }

    void Draw(engine::ui::UiDrawContext& context, const engine::ui::UiDrawItem& item) override;

    template <class V>
    void Reflect(V& v) {
        Graphic::Reflect(v);
        v("_rollColor", _rollColor);
        v("_pitchColor", _pitchColor);
        v("_yawColor", _yawColor);
        v("_lineWidth", _lineWidth);
        v("_maxDegrees", _maxDegrees);
    }

private:
    void DrawCurve(engine::ui::UiDrawContext& context, const engine::ui::UiDrawItem& item,
                   const RateCurve& curve, const glm::vec4& color) const;

    glm::vec4 _rollColor{1.0f, 0.45f, 0.35f, 1.0f};
    glm::vec4 _pitchColor{0.45f, 0.85f, 0.45f, 1.0f};
    glm::vec4 _yawColor{0.45f, 0.65f, 1.0f, 1.0f};
    float _lineWidth = 3.0f;      // canvas units
    float _maxDegrees = 1000.0f;  // the top of the frame, degrees per second

    AxisRates _rates;
};

}  // namespace game
