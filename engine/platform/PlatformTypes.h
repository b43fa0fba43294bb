#pragma once
// Registers the platform subsystem's engine module (window, SDL events).

namespace engine {

void RegisterPlatformModule();

}  // namespace engine
