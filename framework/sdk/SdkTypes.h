#pragma once
// Registers the sdk types of the framework by the names files use, and the factories of its
// services.

namespace norix {

void RegisterSdkTypes();
// Under the names of their master-settings switches.
void AddSdkServiceFactories();

}  // namespace norix
