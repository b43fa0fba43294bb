#pragma once
// Registers the services types of the framework by the names files use, and the factories of its
// services.

namespace norix {

void RegisterServicesTypes();
// Under the names of their master-settings switches.
void AddServicesServiceFactories();

}  // namespace norix
