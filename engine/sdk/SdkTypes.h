#pragma once
// Registers the sdk types of the engine by the names files use, and its engine module.

namespace engine {

void RegisterSdkModule();

}  // namespace engine
