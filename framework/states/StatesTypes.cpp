/*
 * Makes the states types known to the engine and supplies the code that builds their services.
 * RegisterStatesTypes ties each type to a name in the type registry. AddStatesServiceFactories
 * hands over one callback per service, which creates the service and registers it in the container
 * it is given, with project scope.
 */
#include "framework/states/StatesTypes.h"

#include <memory>

#include "engine/core/TypeRegistry.h"
#include "framework/core/NorixServiceFactories.h"
#include "framework/core/ProjectBehaviourBase.h"
#include "framework/core/Service.h"
#include "framework/states/CoroutineRunnerService.h"
#include "framework/states/CoroutineRunnerSettings.h"
#include "framework/states/LoadingCurtain.h"
#include "framework/states/SceneLoaderService.h"
#include "framework/states/SceneLoaderSettings.h"
#include "framework/states/StateMachineService.h"
#include "framework/states/StateMachineSettings.h"

namespace norix {

void RegisterStatesTypes() {
    engine::TypeRegistry::Register<CoroutineRunnerSettings>("CoroutineRunnerSettings");
    engine::TypeRegistry::Register<LoadingCurtain>("LoadingCurtain");
    engine::TypeRegistry::Register<SceneLoaderSettings>("SceneLoaderSettings");
    engine::TypeRegistry::Register<StateMachineSettings>("StateMachineSettings");
}

void AddStatesServiceFactories() {
    NorixServiceFactories::Add(
        "CoroutineRunnerService", [](ProjectBehaviourBase& bootstrap, Service& container) {
            // Of the three services only the runner is built with the bootstrap behaviour; the
            // other factories leave that parameter unnamed.
            container.RegisterSingle<ICoroutineRunnerService>(
                std::make_unique<CoroutineRunnerService>(bootstrap), ServiceType::Project);
        });
    NorixServiceFactories::Add(
        "SceneLoaderService", [](ProjectBehaviourBase& /*bootstrap*/, Service& container) {
            // Registered under the interface, so a lookup asks for ISceneLoaderService and not for
            // the class.
            container.RegisterSingle<ISceneLoaderService>(std::make_unique<SceneLoaderService>(),
                                                          ServiceType::Project);
        });
    NorixServiceFactories::Add(
        "StateMachineService", [](ProjectBehaviourBase& /*bootstrap*/, Service& container) {
            container.RegisterSingle<IStateMachineService>(std::make_unique<StateMachineService>(),
                                                           ServiceType::Project);
        });
}

}  // namespace norix
