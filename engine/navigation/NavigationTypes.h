#pragma once
// Registers the navigation types of the engine by the names files use, and its engine module.

namespace engine {

void RegisterNavigationTypes();
void RegisterNavigationModule();

}  // namespace engine
