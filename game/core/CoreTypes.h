#pragma once
// Registers the core types of the game by the names files use.

namespace game {

void RegisterCoreTypes();

}  // namespace game
