#pragma once
// Registers the services types of the game by the names files use.

namespace game {

void RegisterServicesTypes();

}  // namespace game
