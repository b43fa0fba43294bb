#pragma once
// The player's quality preset, Low, Medium or High: the share of the frame the renderer may
// spend, as the sun's shadow map (resolution and reach, whether the ground receives it), how far
// the terrain keeps its finer levels, how many particles emitters send and how much vegetation
// is placed. The preset in force is written into every RenderSettings when it is enabled and
// whenever the preset changes, over what the scene authored for those fields.

#include "engine/core/EnumNames.h"

namespace engine {

class RenderSettings;

enum class QualityLevel { Low, Medium, High };
ENGINE_ENUM_NAMES(QualityLevel, Low, Medium, High)

struct RenderQuality {
    int shadowResolution = 2048;
    float shadowDistance = 150.0f;
    bool terrainShadows = true;
    float terrainLodScale = 1.0f;
    float particleScale = 1.0f;
    float vegetationDensity = 0.7f;

    static RenderQuality Of(QualityLevel level);
    // Medium until a preset is applied.
    static QualityLevel Current();
    // From now on, and into the settings enabled now.
    static void Apply(QualityLevel level);

    void ApplyTo(RenderSettings& settings) const;
};

}  // namespace engine
