#pragma once
// Registers the enemies types of the game by the names files use.

namespace game {

void RegisterEnemiesTypes();

}  // namespace game
