/*
 * Registers the module with its order slot and factory, so the engine can create it.
 */
#include "engine/sdk/SdkTypes.h"

#include "engine/core/EngineModule.h"
#include "engine/sdk/SdkModule.h"

namespace engine {

void RegisterSdkModule() {
    EngineModules::Register({"SdkModule", ModuleOrder::Sdk, &CreateModule<sdk::SdkModule>});
}

}  // namespace engine
