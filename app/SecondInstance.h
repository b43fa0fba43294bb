#pragma once
// Refusing a second game on a data folder another running game holds: one line on stderr and,
// in a window, a message box in the player's language.

#include "engine/core/EngineOptions.h"
#include "engine/platform/DataFolderInUse.h"

namespace app {

// The exit status of a run refused because its data folder is in use.
inline constexpr int kDataFolderInUseStatus = 4;

// Says so and answers kDataFolderInUseStatus.
int RefuseSecondInstance(const engine::DataFolderInUse& refusal,
                         const engine::EngineOptions& options);

}  // namespace app
