#pragma once
// How a framework service plugs into the project bootstrap without the bootstrap knowing it.
//
// The .cpp of each framework service adds a factory under the name of its master-settings
// switch from a static initialiser:
//
//   [[maybe_unused]] static const bool kRegistered = norix::NorixServiceFactories::Add(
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
