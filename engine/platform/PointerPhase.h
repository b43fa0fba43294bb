#pragma once
// Where a pointer (the mouse's left button or one finger) is in its press.

#include <cstdint>

namespace engine {

enum class PointerPhase : std::uint8_t { Down, Move, Up };

}  // namespace engine
