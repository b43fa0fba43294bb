/*
 * Loads the quality level in Init, saves it in SetQuality and passes it to RenderQuality both
 * times; Inject must run before Init, or the stored choice is ignored in favour of Medium.
 */
#include "game/services/QualityService.h"

namespace game {

void QualityService::Inject() {
    _preferences = GetService<norix::IPreferencesService>();
}

void QualityService::Init() {
    _level = _preferences != nullptr
                 ? _preferences->LoadEnum(kPrefsKey, engine::QualityLevel::Medium)
                 : engine::QualityLevel::Medium;
    engine::RenderQuality::Apply(_level);
}

void QualityService::SetQuality(engine::QualityLevel level) {
    _level = level;
    if (_preferences != nullptr) {
        _preferences->SaveEnum(kPrefsKey, level);
    }
    engine::RenderQuality::Apply(level);
}

}  // namespace game
