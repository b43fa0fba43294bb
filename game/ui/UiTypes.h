#pragma once
// Registers the ui types of the game by the names files use.

namespace game {

void RegisterUiTypes();

}  // namespace game
