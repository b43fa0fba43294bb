/*
 * Tracks the enabled settings in one static list and answers the last of them, or a shared default
 * object when the list is empty.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/EnabledList.h"
#include "engine/render/RenderQuality.h"

namespace engine {

namespace {
EnabledList<RenderSettings>& Enabled() {
    static EnabledList<RenderSettings> list;
    return list;
}
}  // namespace

const RenderSettings& RenderSettings::Current() {
    const auto all = Enabled().Items();
    if (!all.empty()) {
        return *all.back();
    }
    return Defaults();
}

RenderSettings& RenderSettings::Defaults() {
    static RenderSettings defaults;
    // The static initialiser runs once, on the first call, so that the defaults start from the
    // preset: at Medium, vegetationDensity becomes 0.7 instead of the class's 1.0.
    static const bool applied = [] {
        RenderQuality::Of(RenderQuality::Current()).ApplyTo(defaults);
        return true;
    }();
    (void)applied;
    return defaults;
}

void RenderSettings::ApplyQuality(const RenderQuality& quality) {
    quality.ApplyTo(Defaults());
    for (RenderSettings* settings : Enabled().Items()) {
        quality.ApplyTo(*settings);
    }
}

void RenderSettings::OnEnable() {
    // Written before joining the list, so Current finds it with the preset's values already in
    // place.
    RenderQuality::Of(RenderQuality::Current()).ApplyTo(*this);
    Enabled().Add(this);
}

void RenderSettings::OnDisable() {
    Enabled().Remove(this);
}

}  // namespace engine
