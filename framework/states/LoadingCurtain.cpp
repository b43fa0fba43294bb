/*
 * Covers the screen at once and uncovers it with a routine that lowers the opacity step by step.
 */
#include "framework/states/LoadingCurtain.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Instantiate.h"

namespace norix {

void LoadingCurtain::Awake() {
    engine::DontDestroyOnLoad(GetGameObject());
}

void LoadingCurtain::Show() {
    _fadeRoutine.Stop();
    GetGameObject().SetActive(true);
    _curtain->SetAlpha(1.0f);
}

void LoadingCurtain::Hide() {
    _fadeRoutine.Stop();
    _fadeRoutine = StartRoutine(DoFadeIn());
}

engine::Routine LoadingCurtain::DoFadeIn() {
    while (_curtain->GetAlpha() > 0.0f) {
        // _fade is both step and wait: 0.25 gives four steps over about one second.
        _curtain->SetAlpha(_curtain->GetAlpha() - _fade);
        co_await engine::WaitForSeconds{_fade};
    }
    GetGameObject().SetActive(false);
}

}  // namespace norix
