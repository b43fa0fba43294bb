#pragma once
// Runs of the program in which the game's own pilot plays: one mission (--autoplay) or many in
// a row (--soak), with the summary lines on stdout. Answers the process exit status.

#include "engine/runtime/CommandLine.h"

namespace app {

int RunAutoplay(const engine::CommandLine& line);
int RunSoak(const engine::CommandLine& line);

}  // namespace app
