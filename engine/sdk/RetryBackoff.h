#pragma once
// How long the uploader waits before it tries a failed batch again: the wait doubles with each
// failure in a row up to a ceiling, and a random part of it (the upper half) keeps many players
// who lost the server together from all coming back in the same second.

#include <chrono>
#include <cstdint>
#include <random>

namespace engine::sdk {

class RetryBackoff {
public:
    // `seed` 0 takes one from the system; any other seed gives the same waits every time.
    RetryBackoff(std::chrono::milliseconds base, std::chrono::milliseconds ceiling,
                 std::uint64_t seed = 0);

    // The wait after one more failure: between half and all of base * 2^(failures - 1),
    // never past the ceiling.
    std::chrono::milliseconds Next();
    // After a success the next failure waits the base again.
    void Reset() { _failures = 0; }
    int Failures() const { return _failures; }

private:
    std::chrono::milliseconds _base;
    std::chrono::milliseconds _ceiling;
    std::mt19937_64 _random;
    int _failures = 0;
};

}  // namespace engine::sdk
