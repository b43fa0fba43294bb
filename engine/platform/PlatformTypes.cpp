/*
 * Registers PlatformModule with the engine's module list, giving its name, its order and its
 * creating function.
 */
#include "engine/platform/PlatformTypes.h"

#include "engine/platform/PlatformModule.h"
#include "engine/core/EngineModule.h"

namespace engine {

void RegisterPlatformModule() {
    EngineModules::Register(
        {"PlatformModule", ModuleOrder::Platform, &CreateModule<PlatformModule>});
}

}  // namespace engine
