#pragma once
// Implemented by any component that wants to know when a pointer that went down on the object (or a
// child) moves; the event carries the move. Only the nearest object up the hierarchy from the hit
// widget that has such a component gets the event (every such component on it); disabled behaviours
// are skipped.

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
