#pragma once
// The training ground's prompt on the scene's canvas: one short line of advice in a panel. It
// never takes a press (the template's canvas group lets pointers through), so the sticks and
// buttons under it work as ever.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/Text.h"

namespace game {

class TrainingPrompt final : public engine::Behaviour {
public:
    void Show(std::string text);
    void Hide();
    bool IsShown() const;
    std::string Text() const;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("_text", _text);
    }

private:
    engine::Ref<engine::ui::Text> _text;
};

}  // namespace game
