#pragma once
// What a pointer handler is told: which pointer (-1 the mouse, 0.. a touch), where it is in
// screen pixels (origin bottom-left, y up), how far it moved since its previous event, where it
// went down, and the UI object the pointer is over.

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
    int pointerId = -1;
    glm::vec2 position{0.0f, 0.0f};
    glm::vec2 delta{0.0f, 0.0f};
    glm::vec2 pressPosition{0.0f, 0.0f};
    GameObject* hit = nullptr;          // topmost raycast target under the pointer, or null
    bool dragging = false;              // moved farther than the drag threshold since going down
    glm::vec2 scrollDelta{0.0f, 0.0f};  // wheel notches of a scroll, positive up and right
};

}  // namespace engine::ui
