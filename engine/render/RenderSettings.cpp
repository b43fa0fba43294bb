#include "engine/render/RenderSettings.h"

#include "engine/render/EnabledList.h"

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
    static const RenderSettings defaults;
    return defaults;
}

void RenderSettings::OnEnable() {
    Enabled().Add(this);
}

void RenderSettings::OnDisable() {
    Enabled().Remove(this);
}

}  // namespace engine
