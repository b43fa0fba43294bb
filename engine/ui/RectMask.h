#pragma once
// Clips everything below it (its own graphics included) to its rectangle, for drawing and for
// pointer hits alike: a scroll view's viewport carries one so cards outside it neither show nor
// catch touches.

#include "engine/core/Behaviour.h"

namespace engine::ui {

class RectMask : public Behaviour {
public:
    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
    }
};

}  // namespace engine::ui
