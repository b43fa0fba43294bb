#pragma once
// Random identifiers of the analytics lines: 128 bits as 32 lower-case hex digits, for event,
// session and install ids. Written into a caller's buffer, so a line a minute does not allocate.

#include <array>
#include <string>
#include <string_view>

namespace engine::sdk {

using IdText = std::array<char, 32>;

// Fills `text` and returns a view of it. Main thread only (one generator, seeded once).
std::string_view NewAnalyticsId(IdText& text);
std::string NewAnalyticsId();

// 32 lower-case hex digits.
bool IsAnalyticsId(std::string_view text);

}  // namespace engine::sdk
