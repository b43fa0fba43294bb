#pragma once
// Registers the persistence types of the framework by the names files use, and the factories of its
// services.

namespace norix {

void RegisterPersistenceTypes();
// Under the names of their master-settings switches.
void AddPersistenceServiceFactories();

}  // namespace norix
