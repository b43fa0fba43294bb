#pragma once
// Registers the ui types of the engine by the names files use, and its engine module.

namespace engine {

void RegisterUiTypes();
void RegisterUiModule();

}  // namespace engine
