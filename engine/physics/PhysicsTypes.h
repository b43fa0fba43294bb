#pragma once
// Registers the physics types of the engine by the names files use, and its engine module.

namespace engine {

void RegisterPhysicsTypes();
void RegisterPhysicsModule();

}  // namespace engine
