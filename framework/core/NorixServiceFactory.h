#pragma once
// How a framework service plugs into the project bootstrap without the bootstrap knowing it.
//
// Each framework folder adds the factories of its services under the names of their
// master-settings switches from its registrar (AddServicesServiceFactories in
// framework/services/ServicesTypes.cpp), which RegisterFrameworkTypes calls once:
//
//   NorixServiceFactories::Add(
//       "PreferencesService", [](norix::ProjectBehaviourBase&, norix::Service& container) {
//           container.RegisterSingle<IPreferencesService>(std::make_unique<PreferencesService>(),
//                                                        norix::ServiceType::Project);
//       });
//
// The registration operations of ProjectBehaviourBase, walked in their fixed order, call the
// factory of each switch that is on, when this build has one; without one they do nothing.

namespace norix {

class ProjectBehaviourBase;
class Service;

// `bootstrap` is the project bootstrap itself (the routine runner runs its routines on it).
using NorixServiceFactory = void (*)(ProjectBehaviourBase& bootstrap, Service& container);

}  // namespace norix
