#pragma once
// Where the window's pointer input goes: the UI's event system implements it and installs itself
// with PointerEvents, so the platform never knows the UI. Positions are screen pixels from the
// bottom-left; pointer -1 is the mouse, 0, 1, ... are fingers.

#include <glm/vec2.hpp>

namespace engine {

class IPointerReceiver {
public:
    virtual ~IPointerReceiver() = default;
    virtual void PointerDown(int pointerId, glm::vec2 screenPosition) = 0;
    virtual void PointerMove(int pointerId, glm::vec2 screenPosition) = 0;
    virtual void PointerUp(int pointerId, glm::vec2 screenPosition) = 0;
    // The mouse wheel turned by `notches` (positive up and right) with the mouse at the point.
    virtual void Scroll(glm::vec2 screenPosition, glm::vec2 notches) = 0;
    // Releases every pointer that is down where it is.
    virtual void CancelAll() = 0;
};

}  // namespace engine
