/*
 * Joins a slider, its number label and one callback: each reported value goes to the callback
 * first and is then written to the label.
 */
#include "game/ui/SetupSlider.h"

#include <charconv>
#include <utility>

#include <fmt/format.h>

namespace game {

namespace {

// Decimals of a fixed-point format such as "F1"; one when the format is not of that kind.
int Decimals(const std::string& format) {
    int decimals = 1;
    if (format.size() >= 2 && (format[0] == 'F' || format[0] == 'f')) {
        const char* begin = format.data() + 1;
        const char* end = format.data() + format.size();
        int parsed = 0;
        // The whole remainder must parse to 0..6: "F2" gives 2, while "F2x" and "F9" keep one
        // decimal.
        const auto [ptr, ec] = std::from_chars(begin, end, parsed);
        if (ec == std::errc{} && ptr == end && parsed >= 0 && parsed <= 6) {
            decimals = parsed;
        }
    }
    return decimals;
}

}  // namespace

void SetupSlider::Construct(std::function<void(float)> setAction, float value) {
    // Stored before the slider is set, because that change can come straight back through
    // SetSliderValue.
    _setAction = std::move(setAction);
    if (engine::ui::Slider* slider = _slider.Get()) {
        slider->SetValue(value);
    }
}

void SetupSlider::SetSliderValue(float value) {
    if (_setAction) {
        _setAction(value);
    }
    if (engine::ui::Text* label = _value.Get()) {
        label->SetText(fmt::format("{:.{}f}", value, Decimals(_round)));
    }
}

}  // namespace game
