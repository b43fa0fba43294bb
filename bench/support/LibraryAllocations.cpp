/*
 * Gives Bullet and Detour allocation hooks that count each library's requests in an atomic of its
 * own and then pass them to CountedMalloc, so a request shows up both there and in the program's
 * total.
 */
#include "bench/support/LibraryAllocations.h"

#include <DetourAlloc.h>
#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstddef>

#include "bench/support/AllocationCounter.h"

namespace bench {
namespace {

std::atomic<std::int64_t> g_bullet{0};
std::atomic<std::int64_t> g_detour{0};

void* BulletAlloc(std::size_t size) {
    g_bullet.fetch_add(1, std::memory_order_relaxed);
    return CountedMalloc(size);
}
void* DetourAlloc(std::size_t size, dtAllocHint /*hint*/) {
    g_detour.fetch_add(1, std::memory_order_relaxed);
    return CountedMalloc(size);
}
// One function serves both libraries, since both hooks take their memory from CountedMalloc.
void LibraryFree(void* p) {
    CountedFree(p);
}

}  // namespace

void CountLibraryAllocations() {
    btAlignedAllocSetCustom(&BulletAlloc, &LibraryFree);
    dtAllocSetCustom(&DetourAlloc, &LibraryFree);
}

std::int64_t BulletAllocations() {
    return g_bullet.load(std::memory_order_relaxed);
}

std::int64_t DetourAllocations() {
    return g_detour.load(std::memory_order_relaxed);
}

}  // namespace bench
