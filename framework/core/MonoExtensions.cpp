#include "framework/core/MonoExtensions.h"

#include <cmath>

#include <fmt/format.h>

namespace norix {

namespace {

unsigned ToByte(float channel) {
    // NaN fails both comparisons and becomes 0, as does anything below the range.
    if (!(channel > 0.0f)) {
        return 0;
    }
    if (channel >= 1.0f) {
        return 255;
    }
    return static_cast<unsigned>(std::lround(channel * 255.0f));
}

}  // namespace

std::string MonoExtensions::ToTextColor(std::string_view value, const glm::vec4& color) {
    return fmt::format("<color=#{:02X}{:02X}{:02X}{:02X}>{}</color>", ToByte(color.x),
                       ToByte(color.y), ToByte(color.z), ToByte(color.w), value);
}

}  // namespace norix
