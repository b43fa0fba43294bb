/*
 * Feeds a window's events, one at a time, to the keyboard, the pointers and the engine's pause
 * state. Apply is the way in: it brings mouse and finger positions, which arrive in different
 * units, into one bottom-left pixel space. Fingers also pass through a small table that swaps the
 * window system's ids for slots. Focus and minimising are two flags that decide the pause
 * together.
 */
#include "engine/platform/WindowInput.h"

#include "engine/core/IEngine.h"
#include "engine/platform/Keyboard.h"
#include "engine/platform/PointerEvents.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {
// Below every finger slot (0 to 9), so the mouse and a finger can never share a pointer id.
constexpr int kMousePointer = -1;
}

WindowInput::WindowInput(IEngine& engine) : _engine(engine) {}

void WindowInput::Apply(const WindowEvent& event) {
    const auto screenHeight = static_cast<float>(Screen::Height());
    switch (event.type) {
        case WindowEventType::Close:
            IEngine::RequestQuit();
            break;
        case WindowEventType::FocusLost:
            _focused = false;
            // Nothing stays held while the game cannot see it let go.
            Keyboard::ReleaseAll();
            PointerEvents::CancelAll();
            // With the slots emptied, a finger still on the glass is ignored until it goes down
            // again: its later moves and its up find no slot.
            _fingerUsed.fill(false);
            UpdatePause();
            break;
        case WindowEventType::FocusGained:
            _focused = true;
            UpdatePause();
            break;
        case WindowEventType::Minimised:
            _minimised = true;
            UpdatePause();
            break;
        case WindowEventType::Restored:
            _minimised = false;
            UpdatePause();
            break;
        case WindowEventType::KeyDown:
        case WindowEventType::KeyUp:
            // Escape and Back are the game's to read (pause, close a window, quit).
            Keyboard::SetKey(event.key, event.type == WindowEventType::KeyDown);
            break;
        case WindowEventType::MouseDown:
        case WindowEventType::MouseUp:
        case WindowEventType::MouseMove: {
            // Units are scaled to pixels before y is turned over: at 2 pixels per unit on a screen
            // 1080 high, y 100 lands at 880.
            const glm::vec2 at(event.position.x * _pixelsPerUnit.x,
                               screenHeight - event.position.y * _pixelsPerUnit.y);
            const PointerPhase phase = event.type == WindowEventType::MouseDown ? PointerPhase::Down
                                       : event.type == WindowEventType::MouseUp
                                           ? PointerPhase::Up
                                           : PointerPhase::Move;
            PointerEvents::Send(phase, kMousePointer, at);
            break;
        }
        case WindowEventType::MouseWheel:
            PointerEvents::Scroll({event.position.x * _pixelsPerUnit.x,
                                   screenHeight - event.position.y * _pixelsPerUnit.y},
                                  event.wheel);
            break;
        case WindowEventType::FingerDown:
        case WindowEventType::FingerMove:
        case WindowEventType::FingerUp: {
            const int slot = FingerSlot(event.finger, event.type == WindowEventType::FingerDown);
            if (slot < 0) {
                break;  // more fingers than pointers, or one we never saw go down
            }
            const glm::vec2 at(event.position.x * static_cast<float>(Screen::Width()),
                               (1.0f - event.position.y) * screenHeight);
            const PointerPhase phase =
                event.type == WindowEventType::FingerDown ? PointerPhase::Down
                : event.type == WindowEventType::FingerUp ? PointerPhase::Up
                                                          : PointerPhase::Move;
            PointerEvents::Send(phase, slot, at);
            // Freed only after the Up was sent under this slot; the next finger down may then take
            // it.
            if (event.type == WindowEventType::FingerUp) {
                _fingerUsed[static_cast<std::size_t>(slot)] = false;
            }
            break;
        }
    }
}

// Either reason alone pauses, so a window restored without focus stays paused until FocusGained
// comes.
void WindowInput::UpdatePause() {
    _engine.SetPaused(!_focused || _minimised);
}

// A known finger keeps its slot, even on a second down, which is why the search for it comes
// before any claim. With slots 0 and 2 in use a new finger gets 1; with all ten in use it gets -1
// and its moves are dropped too.
int WindowInput::FingerSlot(std::int64_t finger, bool allocate) {
    for (std::size_t i = 0; i < _fingers.size(); ++i) {
        if (_fingerUsed[i] && _fingers[i] == finger) {
            return static_cast<int>(i);
        }
    }
    if (!allocate) {
        return -1;
    }
    for (std::size_t i = 0; i < _fingers.size(); ++i) {
        if (!_fingerUsed[i]) {
            _fingerUsed[i] = true;
            _fingers[i] = finger;
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace engine
