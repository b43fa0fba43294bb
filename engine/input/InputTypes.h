#pragma once
// Registers the input types of the engine by the names files use, and its engine module.

namespace engine {

void RegisterInputTypes();
void RegisterInputModule();

}  // namespace engine
