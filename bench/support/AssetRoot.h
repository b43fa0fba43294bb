#pragma once
// Where the benchmarks find the game's Assets folder, whatever folder they are started from: the
// build's own path when it is absolute, otherwise looked for from the working folder and from the
// program's folder upwards. A missing folder ends the program with a message saying where it
// looked, rather than a crash on the first template that is not there.

#include <filesystem>

namespace bench {

std::filesystem::path AssetRoot();

}  // namespace bench
