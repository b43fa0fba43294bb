/*
 * Keeps the latest frame times in a ring of fixed size and sorts a copy of them for the summary.
 */
#include "engine/runtime/FrameStats.h"

#include <algorithm>
#include <cmath>

namespace engine {

// At least one slot, because Add takes a remainder by the size.
FrameStats::FrameStats(std::size_t capacity) : _times(capacity > 0 ? capacity : 1, 0.0) {}

void FrameStats::Add(double milliseconds) {
    // With four slots, the fifth time overwrites slot 0.
    _times[_count % _times.size()] = milliseconds;
    ++_count;
}

FrameStats::Summary FrameStats::Summarise() const {
    const std::size_t n = Count();
    if (n == 0) {
        return {};
    }
    std::vector<double> sorted(_times.begin(), _times.begin() + static_cast<std::ptrdiff_t>(n));
    std::sort(sorted.begin(), sorted.end());
    Summary summary;
    summary.frames = n;
    summary.medianMs = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) * 0.5;
    // For ten frames, 9.5 rounds up to rank 10, which is index 9.
    const auto rank = static_cast<std::size_t>(std::ceil(0.95 * static_cast<double>(n)));
    summary.p95Ms = sorted[std::clamp<std::size_t>(rank, 1, n) - 1];
    summary.maxMs = sorted.back();
    return summary;
}

}  // namespace engine
