/*
 * Collects pointer and scroll input in a queue and, once ProcessQueued runs, raycasts each event
 * into the UI and hands it to components that implement the matching handler interface. A press
 * picks its click, drag and release targets once and keeps them in the pointer's slot; later moves
 * and the release work from that slot. Events must therefore be routed in the order they were
 * reported. No handler runs while input is merely being reported.
 */
#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PointerEvents.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/UiModule.h"

namespace engine::ui {

namespace {

EventSystem* g_current = nullptr;

// A component takes events while it is a live, enabled behaviour (or any other component).
bool Receives(const Component& component) {
    const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
    return behaviour == nullptr || behaviour->IsActiveAndEnabled();
}

// A disabled handler does not count, so the search in FindHandler goes on to the parent instead of
// stopping at it.
template <class Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (dynamic_cast<Handler*>(component.get()) != nullptr && Receives(*component)) {
            return true;
        }
    }
    return false;
}

// The nearest object from `from` up the hierarchy with a receiving Handler.
template <class Handler>
GameObject* FindHandler(GameObject* from) {
    // Starts at the hit object itself, so a press on a label inside a button climbs to the button.
    for (GameObject* object = from; object != nullptr;) {
        if (HasHandler<Handler>(*object)) {
            return object;
        }
        const Transform* parent = object->GetTransform().GetParent();
        object = parent != nullptr ? &parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

// Calls every receiving Handler of `object`; by index, as a handler may add components.
template <class Handler, class Call>
void Deliver(GameObject* object, Call&& call) {
    if (object == nullptr) {
        return;
    }
    const auto& components = object->Components();
    // The size is read again on each round, so handlers added during the loop are called as well.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        if (auto* handler = dynamic_cast<Handler*>(component);
            handler != nullptr && Receives(*component)) {
            call(*handler);
        }
    }
}

}  // namespace

EventSystem::EventSystem(UiModule& ui) : _ui(ui) {
    _queue.reserve(64);
    _routing.reserve(64);
    g_current = this;
    PointerEvents::SetReceiver(this);
}

EventSystem::~EventSystem() {
    PointerEvents::RemoveReceiver(this);
    // A newer event system may have taken over as current; then its pointer must stay.
    if (g_current == this) {
        g_current = nullptr;
    }
}

EventSystem* EventSystem::Current() {
    return g_current;
}

void EventSystem::PointerDown(int pointerId, glm::vec2 screenPosition) {
    _queue.push_back({Kind::Down, pointerId, screenPosition});
}

void EventSystem::PointerMove(int pointerId, glm::vec2 screenPosition) {
    _queue.push_back({Kind::Move, pointerId, screenPosition});
}

void EventSystem::PointerUp(int pointerId, glm::vec2 screenPosition) {
    _queue.push_back({Kind::Up, pointerId, screenPosition});
}

void EventSystem::Scroll(glm::vec2 screenPosition, glm::vec2 notches) {
    _queue.push_back({Kind::Scroll, kMouse, screenPosition, notches});
}

// Queues a release at the last routed position of each held pointer. Handlers hear of it at the
// next ProcessQueued, not during this call.
void EventSystem::CancelAll() {
    for (const Pointer& pointer : _pointers) {
        if (pointer.used && pointer.down) {
            _queue.push_back({Kind::Up, pointer.id, pointer.position});
        }
    }
}

void EventSystem::ProcessQueued() {
    // Handlers may report new pointer events; those wait for the next frame.
    _routing.clear();
    // Swapping keeps the capacity of both buffers, and the clear before it makes the new queue
    // start empty. Handlers then append to a different vector from the one being looped over.
    _routing.swap(_queue);
    for (const Queued& event : _routing) {
        switch (event.kind) {
            case Kind::Down:
                RouteDown(event.pointerId, event.position);
                break;
            case Kind::Move:
                RouteMove(event.pointerId, event.position);
                break;
            case Kind::Up:
                RouteUp(event.pointerId, event.position);
                break;
            case Kind::Scroll:
                RouteScroll(event.position, event.notches);
                break;
        }
    }
    _routing.clear();
}

EventSystem::Pointer* EventSystem::Find(int pointerId) {
    for (Pointer& pointer : _pointers) {
        if (pointer.used && pointer.id == pointerId) {
            return &pointer;
        }
    }
    return nullptr;
}

const EventSystem::Pointer* EventSystem::Find(int pointerId) const {
    // Reuses the one search loop; the const_cast is sound because that loop changes nothing.
    return const_cast<EventSystem*>(this)->Find(pointerId);
}

// Gives the pointer's existing slot, or else a free one wiped of its former user's state. Null
// when all slots are taken, and callers then drop the event.
EventSystem::Pointer* EventSystem::Acquire(int pointerId) {
    if (Pointer* existing = Find(pointerId)) {
        return existing;
    }
    for (Pointer& pointer : _pointers) {
        if (!pointer.used) {
            pointer = Pointer{};
            pointer.used = true;
            pointer.id = pointerId;
            return &pointer;
        }
    }
    return nullptr;  // more fingers than anyone has
}

bool EventSystem::IsPointerDown(int pointerId) const {
    const Pointer* pointer = Find(pointerId);
    return pointer != nullptr && pointer->down;
}

bool EventSystem::IsPointerOverUi(glm::vec2 screenPosition) const {
    return _ui.Raycast(screenPosition).object != nullptr;
}

PointerEventData EventSystem::Data(const Pointer& pointer, glm::vec2 delta, GameObject* hit) const {
    PointerEventData data;
    data.pointerId = pointer.id;
    data.position = pointer.position;
    data.delta = delta;
    data.pressPosition = pointer.pressPosition;
    data.hit = hit;
    data.dragging = pointer.dragging;
    return data;
}

void EventSystem::RouteDown(int pointerId, glm::vec2 position) {
    if (IsPointerDown(pointerId)) {
        RouteUp(pointerId, position);  // a lost release: end the old press first
    }
    Pointer* pointer = Acquire(pointerId);
    if (pointer == nullptr) {
        return;
    }
    *pointer = Pointer{};
    // The slot is marked as down before the raycast, so a press on empty space or on a
    // non-interactable widget still counts as held. It just has no targets to deliver to.
    pointer->used = true;
    pointer->id = pointerId;
    pointer->down = true;
    pointer->position = position;
    pointer->pressPosition = position;
    const UiLayoutPass::Hit hit = _ui.Raycast(position);
    if (hit.object == nullptr || !hit.interactable) {
        return;
    }
    // Each handler kind is searched for separately, so the targets can differ: for a button inside
    // a scrolling list, the click goes to the button and the drag to the list. The down target is
    // not stored because it is used at once.
    GameObject* downTarget = FindHandler<IPointerDownHandler>(hit.object);
    pointer->upTarget = FindHandler<IPointerUpHandler>(hit.object);
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(hit.object);
    pointer->clickTarget = clickTarget;
    pointer->dragTarget = FindHandler<IDragHandler>(hit.object);
    pointer->eligibleForClick = clickTarget != nullptr;
    const PointerEventData data = Data(*pointer, {0.0f, 0.0f}, hit.object);
    Deliver<IPointerDownHandler>(downTarget,
                                 [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

// Scrolling needs no pointer slot and leaves any press in progress untouched.
void EventSystem::RouteScroll(glm::vec2 position, glm::vec2 notches) {
    const UiLayoutPass::Hit hit = _ui.Raycast(position);
    if (hit.object == nullptr || !hit.interactable) {
        return;
    }
    PointerEventData data;
    data.pointerId = kMouse;
    data.position = position;
    data.pressPosition = position;
    data.hit = hit.object;
    data.scrollDelta = notches;
    Deliver<IScrollHandler>(FindHandler<IScrollHandler>(hit.object),
                            [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::RouteMove(int pointerId, glm::vec2 position) {
    Pointer* pointer = Find(pointerId);
    if (pointer == nullptr) {
        // The mouse moves without a button held; remember where, so a press starts there.
        if (pointerId == kMouse && (pointer = Acquire(pointerId)) != nullptr) {
            pointer->position = position;
        }
        return;
    }
    // Measured from the last known position, which is updated even when no button is held, so the
    // next delta covers only the newest stretch.
    const glm::vec2 delta = position - pointer->position;
    pointer->position = position;
    if (!pointer->down || delta == glm::vec2(0.0f)) {
        return;
    }
    // The distance is taken from the press point, not from the last move, so slow drags add up.
    // With a threshold of 10, moves of 4 pixels in one direction reach 4, 8 and 12, and the third
    // starts the drag. When one object takes both click and drag, it stays eligible for the click.
    if (!pointer->dragging && glm::distance(position, pointer->pressPosition) >= _dragThreshold) {
        pointer->dragging = true;
        GameObject* drag = pointer->dragTarget.Get();
        if (drag != nullptr && drag != pointer->clickTarget.Get()) {
            pointer->eligibleForClick = false;  // the drag belongs to something else (a list)
        }
    }
    // Drag handlers hear of each move, even below the threshold, and can tell the two apart by the
    // dragging flag. The target stays the one chosen at the press, even when the pointer has left
    // it.
    if (GameObject* drag = pointer->dragTarget.Get()) {
        const PointerEventData data = Data(*pointer, delta, _ui.Raycast(position).object);
        Deliver<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::RouteUp(int pointerId, glm::vec2 position) {
    Pointer* pointer = Find(pointerId);
    if (pointer == nullptr || !pointer->down) {
        return;
    }
    // Routes the last stretch as a move first, so it reaches the drag target and can still cancel
    // the click before that is decided below.
    if (position != pointer->position) {
        RouteMove(pointerId, position);
    }
    const UiLayoutPass::Hit hit = _ui.Raycast(position);
    GameObject* clickNow = hit.object != nullptr && hit.interactable
                               ? FindHandler<IPointerClickHandler>(hit.object)
                               : nullptr;
    // Built before the slot is cleared, so handlers still see the press position and the dragging
    // flag.
    const PointerEventData data = Data(*pointer, {0.0f, 0.0f}, hit.object);
    // Copy the targets: a handler may press again and reuse this slot.
    const Ref<GameObject> up = pointer->upTarget;
    const Ref<GameObject> click = pointer->clickTarget;
    // A click needs the release to resolve to the same object as the press: down on one button and
    // up on another clicks neither. The null test keeps two missing targets from counting as a
    // match.
    const bool clicks =
        pointer->eligibleForClick && click.Get() != nullptr && click.Get() == clickNow;
    // The press ends before any handler runs, so IsPointerDown answers false inside them and a new
    // press can begin cleanly.
    pointer->down = false;
    pointer->upTarget.Reset();
    pointer->clickTarget.Reset();
    pointer->dragTarget.Reset();
    // The mouse keeps its slot, since it goes on moving without a button held.
    if (pointerId != kMouse) {
        pointer->used = false;  // a finger is gone once it lifts
    }
    // The release is delivered before the click. The click target is then read from its Ref again,
    // and Deliver skips it if it has become null.
    Deliver<IPointerUpHandler>(up.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (clicks) {
        Deliver<IPointerClickHandler>(click.Get(),
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
}

}  // namespace engine::ui
