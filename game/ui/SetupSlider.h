#pragma once
// One number on the set-up window: a slider (its range set in the template) with a label that
// shows the value with one decimal. Moving the slider hands the value to the window.

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class SetupSlider final : public engine::Behaviour {
public:
    // The slider clamps `value` to its range and reports a change through SetSliderValue.
    void Construct(std::function<void(float)> setAction, float value);
    // Bound to the slider's value-changed calls.
    void SetSliderValue(float value);

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("_slider", _slider);
        v("_value", _value);
        v("_round", _round);
        v.Method("SetSliderValue", &SetupSlider::SetSliderValue);
    }

private:
    engine::Ref<engine::ui::Slider> _slider;
    engine::Ref<engine::ui::Text> _value;
    // Number format of the label: "F" and the count of decimals.
    std::string _round = "F1";
    std::function<void(float)> _setAction;
};

}  // namespace game
