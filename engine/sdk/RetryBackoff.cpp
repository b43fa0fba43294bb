/*
 * Works out growing, partly random waits between retries from a count of failures in a row.
 */
#include "engine/sdk/RetryBackoff.h"

#include <algorithm>

namespace engine::sdk {

namespace {

std::uint64_t SeedOrSystem(std::uint64_t seed) {
    if (seed != 0) {
        return seed;
    }
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

RetryBackoff::RetryBackoff(std::chrono::milliseconds base, std::chrono::milliseconds ceiling,
                           std::uint64_t seed)
    : _base(std::max(base, std::chrono::milliseconds(1))),
      _ceiling(std::max(ceiling, _base)),
      _random(SeedOrSystem(seed)) {}

std::chrono::milliseconds RetryBackoff::Next() {
    const int doublings = std::min(_failures, 30);
    ++_failures;
    const long long full =
        std::min<long long>(_ceiling.count(), _base.count() * (1LL << doublings));
    // With base 1000 and ceiling 60000, the third failure draws from 2000 to 4000 ms and the
    // seventh, capped from 64000, from 30000 to 60000.
    std::uniform_int_distribution<long long> upperHalf(full - full / 2, full);
    return std::chrono::milliseconds(upperHalf(_random));
}

}  // namespace engine::sdk
