/*
 * Counts frames and unscaled time together and, once _interval seconds have passed, writes their
 * quotient to the label and starts again.
 */
#include "game/ui/FpsCounter.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/Time.h"

namespace game {

void FpsCounter::Update() {
    _elapsed += engine::Time::UnscaledDeltaTime();
    ++_frames;
    if (_elapsed < _interval) {
        return;
    }
    // Dividing by the time really elapsed allows for overshoot: 31 frames in 0.51 s give 60.8,
    // shown as 61.
    const auto fps = static_cast<int>(std::lround(static_cast<float>(_frames) / _elapsed));
    _elapsed = 0.0f;
    _frames = 0;
    if (engine::ui::Text* label = _label.Get()) {
        char buffer[32];
        const auto end = fmt::format_to_n(buffer, sizeof(buffer), "{} FPS", fps).out;
        label->SetText(std::string(buffer, end));
    }
}

}  // namespace game
