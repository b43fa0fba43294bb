#pragma once
// Frame times of a run, for `--stats`: the median and the 95th percentile, read at the end.
// Adding a frame never allocates; past the capacity the oldest frames give way.

#include <cstddef>
#include <vector>

namespace engine {

class FrameStats {
public:
    struct Summary {
        std::size_t frames = 0;
        double medianMs = 0.0;
        double p95Ms = 0.0;  // nearest rank: 95 % of the frames took this long or less
        double maxMs = 0.0;
    };

    explicit FrameStats(std::size_t capacity);

    void Add(double milliseconds);
    std::size_t Count() const { return _count < _times.size() ? _count : _times.size(); }
    Summary Summarise() const;

private:
    std::vector<double> _times;
    std::size_t _count = 0;  // frames added, also past the capacity
};

}  // namespace engine
