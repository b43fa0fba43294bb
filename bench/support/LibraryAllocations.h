#pragma once
// Bullet and Detour allocate through hooks of their own. Routed through the program's counter,
// each library's allocations are also counted apart, so a benchmark can tell whose they are.

#include <cstdint>

namespace bench {

// Installs both hooks; call before the first physics world or navigation mesh exists.
void CountLibraryAllocations();
std::int64_t BulletAllocations();
std::int64_t DetourAllocations();

}  // namespace bench
