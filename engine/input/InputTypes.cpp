/*
 * Ties the set asset to its type name in files and gives the engine a factory for the input module
 * with its place in the module order.
 */
#include "engine/input/InputTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/InputActionSet.h"
#include "engine/input/InputModule.h"
#include "engine/core/EngineModule.h"

namespace engine {

void RegisterInputTypes() {
    TypeRegistry::Register<InputActionSet>("InputActionSet");
}

void RegisterInputModule() {
    EngineModules::Register({"InputModule", ModuleOrder::Input, &CreateModule<InputModule>});
}

}  // namespace engine
