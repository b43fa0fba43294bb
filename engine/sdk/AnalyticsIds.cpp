/*
 * Makes an id from two 64-bit draws of one shared generator, each written as 16 hex digits, and
 * checks texts for that same form.
 */
#include "engine/sdk/AnalyticsIds.h"

#include <algorithm>
#include <cstdint>
#include <random>

namespace engine::sdk {

namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator = [] {
        // Runs on the first call only; later ids come from the generator alone.
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    return generator;
}

void WriteHex(std::uint64_t value, char* out) {
    constexpr char kDigits[] = "0123456789abcdef";
    // Filled from the right, so leading zeros stay: 0x1f gives fourteen zeros, then 1f.
    for (int i = 15; i >= 0; --i) {
        out[i] = kDigits[value & 0xf];
        value >>= 4;
    }
}

}  // namespace

std::string_view NewAnalyticsId(IdText& text) {
    WriteHex(Generator()(), text.data());
    WriteHex(Generator()(), text.data() + 16);
    return {text.data(), text.size()};
}

std::string NewAnalyticsId() {
    IdText text{};
    return std::string(NewAnalyticsId(text));
}

bool IsAnalyticsId(std::string_view text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace engine::sdk
