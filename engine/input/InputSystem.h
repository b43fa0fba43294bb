#pragma once
// The enabled float actions of every input-action set. Once per frame, right after the platform
// has taken in the frame's device events, and again after each physics step's FixedUpdate (to
// move the ramps of keys by that step), each enabled action reads its bindings and raises its
// phases (InputModule does this; a test without an engine may call Update itself). Actions
// enter and leave the list through Enable and Disable. Main thread only; Update never allocates.

#include <cstddef>
#include <vector>

namespace engine {

class InputAction;

class InputSystem {
public:
    InputSystem() = delete;

    // `elapsed`: the game time by which ramped bindings move (0 when only the controls are read).
    static void Update(float elapsed);
    static std::size_t EnabledCount();

private:
    friend class InputAction;
    static void Add(InputAction& action);
    // Safe from a phase handler during Update: the slot is emptied now and dropped afterwards.
    static void Remove(InputAction& action);

    static inline std::vector<InputAction*> _enabled;
    static inline int _updating = 0;
    static inline bool _hasEmptySlots = false;
};

}  // namespace engine
