#pragma once
// Implemented by any component that wants the mouse wheel (or a two-finger scroll) while the
// pointer is over the object or a child. The event's `scrollDelta` is in wheel notches, positive
// up and right. Only the nearest object up the hierarchy from the widget under the pointer that
// has such a component gets the event; disabled behaviours are skipped.

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
