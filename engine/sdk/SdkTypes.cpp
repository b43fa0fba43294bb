#include "engine/sdk/SdkTypes.h"

#include <memory>

#include "engine/runtime/EngineModule.h"
#include "engine/sdk/SdkModule.h"

namespace engine {

void RegisterSdkModule() {
    ::engine::EngineModules::Register(
        {"SdkModule", engine::ModuleOrder::Sdk,
         [](::engine::Engine& owner) -> std::unique_ptr<::engine::EngineModule> {
             return std::make_unique<::engine::sdk::SdkModule>(owner);
         }});
}

}  // namespace engine
