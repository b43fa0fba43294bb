/*
 * Each handler raises its own counter and then passes the event to one shared step, which keeps
 * the pointer and position of the latest event, whatever its kind. Drags also add up their
 * movement. Nothing here resets the totals, so they run from the component's creation.
 */
#pragma once
// A component that records every pointer event it receives.

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine::ui::testing {

class PointerProbe : public Behaviour,
                     public IPointerDownHandler,
                     public IDragHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    int downs = 0;
    int ups = 0;
    int clicks = 0;
    int drags = 0;
    glm::vec2 dragged{0.0f};  // sum of drag deltas
    glm::vec2 lastPosition{0.0f};
    // Keeps this value until a first event arrives.
    int lastPointer = -99;

    void OnPointerDown(const PointerEventData& e) override {
        ++downs;
        Seen(e);
    }
    void OnDrag(const PointerEventData& e) override {
        ++drags;
        // Deltas of (3, 0) and (2, 1) add up to (5, 1).
        dragged += e.delta;
        Seen(e);
    }
    void OnPointerUp(const PointerEventData& e) override {
        ++ups;
        Seen(e);
    }
    void OnPointerClick(const PointerEventData& e) override {
        ++clicks;
        Seen(e);
    }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
    }

private:
    void Seen(const PointerEventData& e) {
        lastPointer = e.pointerId;
        lastPosition = e.position;
    }
};

}  // namespace engine::ui::testing
