#pragma once
// Fits the UI panel on its object into the screen's safe area (the part no notch or rounded
// corner covers) when it is created, by setting its anchors to the area's share of the
// screen. A later rotation or change of the safe area is not followed.

#include "engine/core/Behaviour.h"

namespace norix {

class ScreenSafeArea final : public engine::Behaviour {
public:
    void Awake() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
    }
};

}  // namespace norix
