#pragma once
// Registers the platform types of the engine by the names files use, and its engine module.

namespace engine {

void RegisterPlatformModule();

}  // namespace engine
