#pragma once
// Registers the states types of the framework by the names files use, and the factories of its
// services.

namespace norix {

void RegisterStatesTypes();
// Under the names of their master-settings switches.
void AddStatesServiceFactories();

}  // namespace norix
