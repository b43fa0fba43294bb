#pragma once
// Keyboard state for game code: which keys are held, and which went down or up this frame. The
// platform back end feeds it from window events at the start of each frame (tests feed it by
// hand between frames) and ends the frame after LateUpdate. Main thread only.

#include <bitset>
#include <cstddef>

#include "engine/platform/Key.h"

namespace engine {

class Keyboard {
public:
    Keyboard() = delete;

    static bool IsDown(Key key) { return Valid(key) && _down.test(Index(key)); }
    // Went down (or up) since the previous frame ended.
    static bool WasPressed(Key key) { return Valid(key) && _pressed.test(Index(key)); }
    static bool WasReleased(Key key) { return Valid(key) && _released.test(Index(key)); }

    // Back end, once the game has seen the frame: forget its presses and releases.
    static void EndFrame() {
        _pressed.reset();
        _released.reset();
    }
    static void SetKey(Key key, bool down);
    // Focus went elsewhere: nothing stays held (each held key reads as released).
    static void ReleaseAll();
    // A fresh engine starts with no state from an earlier one.
    static void Reset();

private:
    static constexpr std::size_t kCount = static_cast<std::size_t>(Key::Count);
    static bool Valid(Key key) { return key != Key::None && key < Key::Count; }
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    static inline std::bitset<kCount> _down;
    static inline std::bitset<kCount> _pressed;
    static inline std::bitset<kCount> _released;
};

}  // namespace engine
