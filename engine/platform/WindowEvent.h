#pragma once
// One thing a window reported, in the engine's terms and free of any window system: the desktop
// back end turns SDL's events into these, another back end (a phone's) would do the same.

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/platform/Key.h"

namespace engine {

enum class WindowEventType : std::uint8_t {
    Close,
    FocusLost,
    FocusGained,
    Minimised,
    Restored,
    KeyDown,
    KeyUp,
    MouseDown,  // left button
    MouseUp,
    MouseMove,
    FingerDown,
    FingerMove,
    FingerUp,
    MouseWheel,  // `position` where the mouse is, `wheel` the notches turned
};

struct WindowEvent {
    WindowEventType type = WindowEventType::Close;
    Key key = Key::None;
    bool repeat = false;  // a key held down reports again
    // Mouse: window units from the top-left corner. Finger: fractions of the window (0..1) from
    // the top-left corner.
    glm::vec2 position{0.0f};
    std::int64_t finger = 0;  // the window system's id of the finger
    glm::vec2 wheel{0.0f};    // notches, positive up (away from the player) and right
};

}  // namespace engine
