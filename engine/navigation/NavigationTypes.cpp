#include "engine/navigation/NavigationTypes.h"

#include <memory>

#include "engine/core/TypeRegistry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/runtime/EngineModule.h"

namespace engine {

void RegisterNavigationTypes() {
    ::engine::TypeRegistry::Register<::engine::NavMeshAgent>("NavMeshAgent");
    ::engine::TypeRegistry::Register<::engine::NavMeshBuildSettings>("NavMeshBuildSettings");
    ::engine::TypeRegistry::Register<::engine::NavMeshSurface>("NavMeshSurface");
}

void RegisterNavigationModule() {
    ::engine::EngineModules::Register(
        {"NavigationModule", engine::ModuleOrder::Navigation,
         [](::engine::Engine& owner) -> std::unique_ptr<::engine::EngineModule> {
             return std::make_unique<::engine::NavigationModule>(owner);
         }});
}

}  // namespace engine
