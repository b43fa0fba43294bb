#include "engine/platform/PlatformTypes.h"

#include <memory>

#include "engine/platform/PlatformModule.h"
#include "engine/runtime/EngineModule.h"

namespace engine {

void RegisterPlatformModule() {
    ::engine::EngineModules::Register(
        {"PlatformModule", engine::ModuleOrder::Platform,
         [](::engine::Engine& owner) -> std::unique_ptr<::engine::EngineModule> {
             return std::make_unique<::engine::PlatformModule>(owner);
         }});
}

}  // namespace engine
