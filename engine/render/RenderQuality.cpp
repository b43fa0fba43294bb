/*
 * Keeps the preset in force in a single static and turns a level into concrete values. Apply
 * stores the level and passes its values to RenderSettings, which calls back ApplyTo for the
 * defaults and each enabled settings object.
 */
#include "engine/render/RenderQuality.h"

#include "engine/render/RenderSettings.h"

namespace engine {

namespace {
QualityLevel& Level() {
    static QualityLevel level = QualityLevel::Medium;
    return level;
}
}  // namespace

RenderQuality RenderQuality::Of(QualityLevel level) {
    // The braces fill the struct's fields by position, so reordering the fields in the header
    // would silently change what these numbers mean. Medium has no numbers here: it falls through
    // to the header's default values.
    switch (level) {
        case QualityLevel::Low:
            // No shadow on the ground and a small map for the rest; coarser terrain sooner.
            return {1024, 80.0f, false, 0.6f, 0.5f, 0.35f};
        case QualityLevel::High:
            return {4096, 250.0f, true, 1.5f, 1.0f, 1.0f};
        case QualityLevel::Medium:
            break;
    }
    return {};
}

QualityLevel RenderQuality::Current() {
    return Level();
}

void RenderQuality::Apply(QualityLevel level) {
    Level() = level;
    RenderSettings::ApplyQuality(Of(level));
}

void RenderQuality::ApplyTo(RenderSettings& settings) const {
    settings.shadowResolution = shadowResolution;
    settings.shadowDistance = shadowDistance;
    settings.terrainShadows = terrainShadows;
    settings.terrainLodScale = terrainLodScale;
    settings.particleScale = particleScale;
    settings.vegetationDensity = vegetationDensity;
}

}  // namespace engine
