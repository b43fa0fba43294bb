#pragma once
// Pointer input from the window on its way to the receiver installed by the UI (none in a build
// or run without UI). Positions are pixels from the bottom-left of the screen; pointer -1 is the
// mouse, 0, 1, ... are fingers.

#include <glm/vec2.hpp>

#include "engine/platform/IPointerReceiver.h"
#include "engine/platform/PointerPhase.h"

namespace engine {

class PointerEvents {
public:
    PointerEvents() = delete;
    static void Send(PointerPhase phase, int pointerId, glm::vec2 screenPosition);
    // Every pointer that is down lets go where it is (the window lost focus).
    static void CancelAll();
    // The mouse wheel turned by `notches` (positive up and right) over the point.
    static void Scroll(glm::vec2 screenPosition, glm::vec2 notches);

    static void SetReceiver(IPointerReceiver* receiver);
    // Clears the receiver if it is still this one.
    static void RemoveReceiver(const IPointerReceiver* receiver);
};

}  // namespace engine
