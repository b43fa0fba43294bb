#pragma once
// The full-screen overlay over every scene change. It keeps itself across scene loads; Show
// makes it opaque at once, Hide lifts it in steps of `_fade` opacity, `_fade` seconds apart,
// and deactivates it at the end. Only one fade runs: Show and Hide stop the one before, so a
// fade left over from the previous change never uncovers the next load.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/states/ILoadingCurtain.h"

namespace norix {

class LoadingCurtain final : public engine::Behaviour, public ILoadingCurtain {
public:
    void Awake() override;

    void Show() override;
    void Hide() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("_curtain", _curtain);
        v("_fade", _fade);
    }

private:
    engine::Routine DoFadeIn();

    engine::Ref<engine::ui::CanvasGroup> _curtain;
    float _fade = 0.1f;
    engine::RoutineHandle _fadeRoutine;
};

}  // namespace norix
