/*
 * Replaces the global operator new and delete with versions over malloc and free, and counts the
 * requests in one atomic. The throwing forms go through CountedOrThrow, the nothrow forms straight
 * to CountedMalloc. Releases are not counted, so a caller reads HeapAllocations before and after
 * some work and takes the difference.
 */
#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::int64_t> g_allocations{0};

void* CountedOrThrow(std::size_t size) {
    if (void* p = bench::CountedMalloc(size)) {
        return p;
    }
    throw std::bad_alloc();
}
}  // namespace

namespace bench {

std::int64_t HeapAllocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

void* CountedMalloc(std::size_t size) noexcept {
    // Counted before malloc runs, so a failed request counts too. Relaxed order is enough because
    // no other data depends on this number.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which CountedOrThrow would take for a failure.
    return std::malloc(size == 0 ? 1 : size);
}

void CountedFree(void* p) noexcept {
    std::free(p);
}

}  // namespace bench

void* operator new(std::size_t size) {
    return CountedOrThrow(size);
}
void* operator new[](std::size_t size) {
    return CountedOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return bench::CountedMalloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return bench::CountedMalloc(size);
}
// The replaced forms are malloc/free underneath; the compiler cannot see that they match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
