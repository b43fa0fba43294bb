/*
 * Registers three component classes under string names; the string is separate from the C++ name,
 * so renaming a class need not change it.
 */
#include "game/training/TrainingTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/training/TrainingGate.h"
#include "game/training/TrainingGuide.h"
#include "game/training/TrainingPrompt.h"

namespace game {

void RegisterTrainingTypes() {
    engine::TypeRegistry::Register<TrainingGate>("TrainingGate");
    engine::TypeRegistry::Register<TrainingGuide>("TrainingGuide");
    engine::TypeRegistry::Register<TrainingPrompt>("TrainingPrompt");
}

}  // namespace game
