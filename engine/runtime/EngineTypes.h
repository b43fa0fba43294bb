#pragma once
// The engine's own types and modules, registered once per process. The engine calls it when it
// starts; the layers above call it through their own registrars before they start an engine.

namespace engine {

void RegisterEngineTypes();

}  // namespace engine
