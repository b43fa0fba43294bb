/*
 * Hands pointer input straight to the single receiver installed at the time. With none installed
 * an event is dropped, not queued for a later one. The pointer is not owned, so a receiver must
 * remove itself before it is destroyed.
 */
#include "engine/platform/PointerEvents.h"

namespace engine {

namespace {
IPointerReceiver* g_receiver = nullptr;
}

void PointerEvents::SetReceiver(IPointerReceiver* receiver) {
    g_receiver = receiver;
}

void PointerEvents::RemoveReceiver(const IPointerReceiver* receiver) {
    // A receiver that has already been replaced can still remove itself late without unhooking its
    // successor.
    if (g_receiver == receiver) {
        g_receiver = nullptr;
    }
}

void PointerEvents::Send(PointerPhase phase, int pointerId, glm::vec2 screenPosition) {
    if (g_receiver == nullptr) {
        return;  // a build or run without UI
    }
    switch (phase) {
        case PointerPhase::Down:
            g_receiver->PointerDown(pointerId, screenPosition);
            break;
        case PointerPhase::Move:
            g_receiver->PointerMove(pointerId, screenPosition);
            break;
        case PointerPhase::Up:
            g_receiver->PointerUp(pointerId, screenPosition);
            break;
    }
}

void PointerEvents::CancelAll() {
    if (g_receiver != nullptr) {
        g_receiver->CancelAll();
    }
}

void PointerEvents::Scroll(glm::vec2 screenPosition, glm::vec2 notches) {
    if (g_receiver != nullptr) {
        g_receiver->Scroll(screenPosition, notches);
    }
}

}  // namespace engine
