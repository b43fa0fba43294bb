#pragma once
// Banner sizes of the local ad network, in points (the canvas scales points to pixels).

#include <glm/vec2.hpp>

#include "engine/core/EnumNames.h"

namespace engine::sdk {

enum class AdSize { Banner, AdaptiveBanner, SmartBanner, Leaderboard, MediumRectangle };
ENGINE_ENUM_NAMES(AdSize, Banner, AdaptiveBanner, SmartBanner, Leaderboard, MediumRectangle)

// The strip's size on a screen `screenWidth` points wide (adaptive sizes follow the width).
glm::vec2 AdSizeInPoints(AdSize size, float screenWidth);

}  // namespace engine::sdk
