#pragma once
// Registers the core types of the framework by the names files use, and the factories of its
// services.

namespace norix {

void RegisterCoreTypes();
// Under the names of their master-settings switches.
void AddCoreServiceFactories();

}  // namespace norix
