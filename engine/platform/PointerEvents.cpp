#include "engine/platform/PointerEvents.h"

#include "engine/ui/EventSystem.h"

namespace engine {

void PointerEvents::Send(PointerPhase phase, int pointerId, glm::vec2 screenPosition) {
    ui::EventSystem* events = ui::EventSystem::Current();
    if (events == nullptr) {
        return;  // a build or run without UI
    }
    switch (phase) {
        case PointerPhase::Down:
            events->PointerDown(pointerId, screenPosition);
            break;
        case PointerPhase::Move:
            events->PointerMove(pointerId, screenPosition);
            break;
        case PointerPhase::Up:
            events->PointerUp(pointerId, screenPosition);
            break;
    }
}

void PointerEvents::CancelAll() {
    if (ui::EventSystem* events = ui::EventSystem::Current()) {
        events->CancelAll();
    }
}

void PointerEvents::Scroll(glm::vec2 screenPosition, glm::vec2 notches) {
    if (ui::EventSystem* events = ui::EventSystem::Current()) {
        events->Scroll(screenPosition, notches);
    }
}

}  // namespace engine
