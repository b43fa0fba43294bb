#pragma once
// One choice on the set-up window: the translated name and description of the current value
// with a previous and a next button that call back into the window.

#include <functional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/Text.h"

namespace game {

class SetupCarousel final : public engine::Behaviour {
public:
    void Construct(std::function<void()> prevAction, std::function<void()> nextAction,
                   std::string_view name);
    // Bound to the two buttons.
    void PrevClick();
    void NextClick();
    // `name` is the value's name, also the key of its translation.
    void UpdateText(std::string_view name);

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("_name", _name);
        v("_description", _description);
        v.Method("PrevClick", &SetupCarousel::PrevClick);
        v.Method("NextClick", &SetupCarousel::NextClick);
    }

private:
    engine::Ref<engine::ui::Text> _name;
    engine::Ref<engine::ui::Text> _description;
    std::function<void()> _prevAction;
    std::function<void()> _nextAction;
};

}  // namespace game
