#pragma once
// The framework's types and service factories, and the engine's below them, registered once per
// process. Whoever starts an engine with framework scenes calls it first.

namespace norix {

void RegisterFrameworkTypes();

}  // namespace norix
