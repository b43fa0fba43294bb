#pragma once
// A short notice over everything on screen, the loading curtain included; the UI service keeps
// its one instance across scene changes. One text shown for `_seconds` of real time, then hidden. A
// newer notice replaces the one on screen and starts its time anew. Real time, so it also runs out
// while the game is paused.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/Text.h"

namespace game {

class Toast final : public engine::Behaviour {
public:
    void Update() override;

    void Show(std::string text);
    bool IsShown() const;
    // The text of the notice on screen, or of the last one.
    std::string Text() const;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("_text", _text);
        v("_seconds", _seconds);
    }

private:
    engine::Ref<engine::ui::Text> _text;
    float _seconds = 4.0f;
    double _hideAt = 0.0;
};

}  // namespace game
