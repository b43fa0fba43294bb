/*
 * Registers the engine's types first, then the types and service factories of each framework group
 * in turn, all behind one process-wide flag.
 */
#include "framework/sdk/FrameworkTypes.h"

#include <mutex>

#include "engine/runtime/EngineTypes.h"
#include "framework/core/CoreTypes.h"
#include "framework/persistence/PersistenceTypes.h"
#include "framework/sdk/SdkTypes.h"
#include "framework/services/ServicesTypes.h"
#include "framework/states/StatesTypes.h"

namespace norix {

void RegisterFrameworkTypes() {
    static std::once_flag once;
    // Concurrent callers wait until the first run is done; if it throws, the flag stays unset and
    // the next call starts over.
    std::call_once(once, [] {
        ::engine::RegisterEngineTypes();
        RegisterCoreTypes();
        AddCoreServiceFactories();
        RegisterPersistenceTypes();
        AddPersistenceServiceFactories();
        RegisterSdkTypes();
        AddSdkServiceFactories();
        RegisterServicesTypes();
        AddServicesServiceFactories();
        RegisterStatesTypes();
        AddStatesServiceFactories();
    });
}

}  // namespace norix
