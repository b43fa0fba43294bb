#pragma once
// Registers the render types of the engine by the names files use, and its engine module.

namespace engine {

void RegisterRenderTypes();
void RegisterRenderModule();

}  // namespace engine
