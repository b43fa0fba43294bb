/*
 * Makes the core component and settings types known to the engine's type registry, and supplies
 * the recipes from which the logger and factory services are built. The two functions share no
 * state and do not call each other. A recipe needs the bootstrap and the container, so the service
 * it describes is built when the recipe is run with them.
 */
#include "framework/core/CoreTypes.h"

#include <memory>

#include "engine/core/TypeRegistry.h"
#include "framework/core/BootstrapEditorWrapper.h"
#include "framework/core/FactoryService.h"
#include "framework/core/FactorySettings.h"
#include "framework/core/LoggerService.h"
#include "framework/core/LoggerSettings.h"
#include "framework/core/NorixServiceFactories.h"
#include "framework/core/NorixSettings.h"
#include "framework/core/ProjectBehaviourBase.h"
#include "framework/core/SceneBehaviourBase.h"
#include "framework/core/Service.h"

namespace norix {

void RegisterCoreTypes() {
    // The string must match the name used in stored files, so renaming a class must not change it.
    engine::TypeRegistry::Register<BootstrapEditorWrapper>("BootstrapEditorWrapper");
    engine::TypeRegistry::Register<FactorySettings>("FactorySettings");
    engine::TypeRegistry::Register<LoggerSettings>("LoggerSettings");
    engine::TypeRegistry::Register<NorixSettings>("NorixSettings");
    engine::TypeRegistry::Register<ProjectBehaviourBase>("ProjectBehaviourBase");
    engine::TypeRegistry::Register<SceneBehaviourBase>("SceneBehaviourBase");
}

void AddCoreServiceFactories() {
    NorixServiceFactories::Add("LoggerService",
                               [](ProjectBehaviourBase& /*bootstrap*/, Service& container) {
                                   // Registered under the interface, the type that lookups ask
                                   // for. Ownership passes to the container, which is told to keep
                                   // the service for the project's lifetime.
                                   container.RegisterSingle<ILoggerService>(
                                       std::make_unique<LoggerService>(), ServiceType::Project);
                               });
    NorixServiceFactories::Add("FactoryService",
                               [](ProjectBehaviourBase& /*bootstrap*/, Service& container) {
                                   container.RegisterSingle<IFactoryService>(
                                       std::make_unique<FactoryService>(), ServiceType::Project);
                               });
}

}  // namespace norix
