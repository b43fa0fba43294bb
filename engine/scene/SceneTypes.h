#pragma once
// The scene subsystem's component types, registered by the engine before its first scene.

namespace engine {

void RegisterSceneTypes();

}  // namespace engine
