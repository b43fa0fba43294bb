#pragma once
// The settings area's way into the stick calibration: opens its window over the menu.

#include "framework/core/MonoNorix.h"

namespace game {

class CalibrationButton final : public norix::MonoNorix {
public:
    // Bound to the button.
    void Open();

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
        v.Method("Open", &CalibrationButton::Open);
    }
};

}  // namespace game
