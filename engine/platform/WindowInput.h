#pragma once
// What the window's events mean for the game: keys into Keyboard, the mouse and each finger as
// pointers for the UI (pixels, origin bottom-left, y up; the mouse is pointer -1, fingers take
// the lowest free index from 0), focus loss and minimising as application pause, a closed
// window as a quit request. Escape is a key like any other: the game decides what it means.

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/platform/WindowEvent.h"

namespace engine {

class IEngine;

class WindowInput {
public:
    static constexpr int kMaxFingers = 10;

    explicit WindowInput(IEngine& engine);

    void Apply(const WindowEvent& event);
    // HiDPI windows have more pixels than window units.
    void SetPixelsPerWindowUnit(glm::vec2 scale) { _pixelsPerUnit = scale; }

    bool IsFocused() const { return _focused; }
    bool IsMinimised() const { return _minimised; }

private:
    void UpdatePause();
    int FingerSlot(std::int64_t finger, bool allocate);

    IEngine& _engine;
    bool _focused = true;
    bool _minimised = false;
    glm::vec2 _pixelsPerUnit{1.0f};
    std::array<std::int64_t, kMaxFingers> _fingers{};
    std::array<bool, kMaxFingers> _fingerUsed{};
};

}  // namespace engine
