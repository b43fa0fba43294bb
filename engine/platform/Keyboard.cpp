/*
 * Turns key events into held state plus per-frame edges; a press and release within one frame
 * leave both edges set.
 */
#include "engine/platform/Keyboard.h"

namespace engine {

void Keyboard::SetKey(Key key, bool down) {
    if (!Valid(key)) {
        return;
    }
    const std::size_t i = Index(key);
    if (_down.test(i) == down) {
        return;  // key repeat or a duplicate event
    }
    _down.set(i, down);
    (down ? _pressed : _released).set(i);
}

void Keyboard::ReleaseAll() {
    // Merged, so releases already recorded this frame survive.
    _released |= _down;
    _down.reset();
}

void Keyboard::Reset() {
    _down.reset();
    _pressed.reset();
    _released.reset();
}

}  // namespace engine
