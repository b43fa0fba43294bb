#pragma once
// The keys the game reads, independent of any window system. Physical positions: `W` is the key
// where W sits on a US layout, whatever the active layout prints on it.

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace engine {

enum class Key : std::uint8_t {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Up,
    Down,
    Left,
    Right,
    Escape,
    Enter,
    Space,
    Tab,
    Backspace,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Back,  // a phone's Back button
    Count
};
ENGINE_ENUM_NAMES(Key, None, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X,
                  Y, Z, Up, Down, Left, Right, Escape, Enter, Space, Tab, Backspace, LeftShift,
                  RightShift, LeftControl, RightControl, Back)

}  // namespace engine
