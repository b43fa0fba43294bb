#pragma once
// Counts every heap allocation of a benchmark program: this program's global operator new in
// all its forms is replaced (support/AllocationCounter.cpp), and a library with its own allocator
// hook (Bullet, Detour, ImGui) routes it through CountedMalloc/CountedFree.

#include <cstddef>
#include <cstdint>

namespace bench {

std::int64_t HeapAllocations();
void* CountedMalloc(std::size_t size) noexcept;
void CountedFree(void* p) noexcept;

}  // namespace bench
