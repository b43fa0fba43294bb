#pragma once
// Every type the game's scenes, prefabs and settings name: the game's own, the framework's and the
// engine's, registered once per process. The program, the tests and the benchmarks call it before
// they start an engine.

namespace game {

void RegisterGameTypes();

}  // namespace game
