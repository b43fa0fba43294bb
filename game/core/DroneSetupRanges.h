#pragma once
// What a stored set-up value may be: an enumeration one of its named members, a number within its
// range, which for a number with a slider in the set-up window is that slider's (the layout has
// the same bounds; a test holds them together). A value outside is nothing the player could have
// chosen.

#include <cmath>
#include <optional>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace game {

struct SetupRange {
    float min;
    float max;
};

// The slider range of a number of the set-up, by its stored name.
constexpr std::optional<SetupRange> SetupRangeOf(std::string_view field) {
    if (field == "CameraAngle") {
        return SetupRange{-30.0f, 30.0f};
    }
    if (field == "FOV") {
        return SetupRange{40.0f, 110.0f};
    }
    if (field == "YawSensitivity" || field == "PitchSensitivity" || field == "RollSensitivity") {
        return SetupRange{0.5f, 3.0f};
    }
    if (field == "RollRate" || field == "PitchRate" || field == "YawRate") {
        return SetupRange{0.0f, 2.55f};
    }
    if (field == "RollSuperRate" || field == "PitchSuperRate" || field == "YawSuperRate") {
        return SetupRange{0.0f, 0.99f};
    }
    if (field == "RollExpo" || field == "PitchExpo" || field == "YawExpo") {
        return SetupRange{0.0f, 1.0f};
    }
    return std::nullopt;
}

inline bool IsSetupValueInRange(std::string_view field, float value) {
    const std::optional<SetupRange> range = SetupRangeOf(field);
    return std::isfinite(value) && (!range || (value >= range->min && value <= range->max));
}

template <engine::NamedEnum E>
constexpr bool IsSetupValueInRange(std::string_view /*field*/, E value) {
    return engine::EnumIsDefined(value);
}

}  // namespace game
