#include "engine/input/InputTypes.h"

#include <memory>

#include "engine/core/TypeRegistry.h"
#include "engine/input/InputActionSet.h"
#include "engine/input/InputModule.h"
#include "engine/runtime/EngineModule.h"

namespace engine {

void RegisterInputTypes() {
    ::engine::TypeRegistry::Register<::engine::InputActionSet>("InputActionSet");
}

void RegisterInputModule() {
    ::engine::EngineModules::Register(
        {"InputModule", engine::ModuleOrder::Input,
         [](::engine::Engine& owner) -> std::unique_ptr<::engine::EngineModule> {
             return std::make_unique<::engine::InputModule>(owner);
         }});
}

}  // namespace engine
