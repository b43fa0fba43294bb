#pragma once
// Registers the drones types of the game by the names files use.

namespace game {

void RegisterDronesTypes();

}  // namespace game
