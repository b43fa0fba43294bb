#pragma once
// The frame-rate overlay's read-out: frames per second of real time, averaged and rewritten
// twice a second so the number can be read and the label is not rebuilt every frame.

#include "engine/core/Ref.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/Text.h"
#include "framework/core/MonoNorix.h"

namespace game {

class FpsCounter final : public norix::MonoNorix {
public:
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
        v("_label", _label);
        v("_interval", _interval);
    }

private:
    engine::Ref<engine::ui::Text> _label;
    float _interval = 0.5f;
    float _elapsed = 0.0f;
    int _frames = 0;
};

}  // namespace game
