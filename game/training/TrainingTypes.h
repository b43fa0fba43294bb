#pragma once
// Registers the training ground's types by the names files use.

namespace game {

void RegisterTrainingTypes();

}  // namespace game
