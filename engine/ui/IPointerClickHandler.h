#pragma once
// Implemented by any component that wants to know when a pointer goes down and comes up on the
// object (or a child) without dragging something else. Only the nearest object up the hierarchy
// from the hit widget that has such a component gets the event (every such component on it);
// disabled behaviours are skipped.

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
