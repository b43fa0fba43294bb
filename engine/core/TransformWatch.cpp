/*
 * Links a watch into, and out of, a singly linked list headed in the transform itself, so neither
 * step allocates.
 */
#include "engine/core/TransformWatch.h"

#include "engine/core/Transform.h"

namespace engine {

void TransformWatch::Watch(Transform& transform) {
    if (_transform == &transform) {
        return;
    }
    Unwatch();
    _transform = &transform;
    _next = transform._watches;
    transform._watches = this;
}

void TransformWatch::Unwatch() {
    if (_transform == nullptr) {
        return;
    }
    // Walks the links rather than the nodes, so removing the head rewrites _watches without a
    // special case.
    for (TransformWatch** link = &_transform->_watches; *link != nullptr; link = &(*link)->_next) {
        if (*link == this) {
            *link = _next;
            break;
        }
    }
    _transform = nullptr;
    _next = nullptr;
}

}  // namespace engine
