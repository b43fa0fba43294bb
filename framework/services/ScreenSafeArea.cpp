#include "framework/services/ScreenSafeArea.h"

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"

namespace norix {

void ScreenSafeArea::Awake() {
    auto* panel = GetComponent<engine::ui::RectTransform>();
    if (panel == nullptr) {
        return;
    }
    const engine::Rect area = engine::Screen::SafeArea();
    // The screen keeps its size at one pixel or more, so these never divide by zero.
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    panel->SetAnchors(glm::vec2(area.x / width, area.y / height),
                      glm::vec2((area.x + area.width) / width, (area.y + area.height) / height));
}

}  // namespace norix
