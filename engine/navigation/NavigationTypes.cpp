/*
 * Enters the navigation types in the type registry and the navigation module in the module list,
 * each under a fixed string name.
 */
#include "engine/navigation/NavigationTypes.h"

#include "engine/core/EngineModule.h"
#include "engine/core/TypeRegistry.h"
#include "engine/navigation/CrowdSettings.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationModule.h"

namespace engine {

void RegisterNavigationTypes() {
    // Files refer to these strings, so they must stay the same even if a class is renamed.
    TypeRegistry::Register<CrowdSettings>("CrowdSettings");
    TypeRegistry::Register<NavMeshAgent>("NavMeshAgent");
    TypeRegistry::Register<NavMeshBuildSettings>("NavMeshBuildSettings");
    TypeRegistry::Register<NavMeshSurface>("NavMeshSurface");
}

void RegisterNavigationModule() {
    // Passes the factory's address, so no module is constructed here.
    EngineModules::Register(
        {"NavigationModule", ModuleOrder::Navigation, &CreateModule<NavigationModule>});
}

}  // namespace engine
