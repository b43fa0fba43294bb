#pragma once
// Implemented by any component that wants to know when a pointer that went down on the object (or a
// child) comes up, wherever it is. Only the nearest object up the hierarchy from the hit widget
// that has such a component gets the event (every such component on it); disabled behaviours are
// skipped.

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
