/*
 * Hides itself once the unscaled clock reaches a deadline that Show sets.
 */
#include "game/ui/Toast.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void Toast::Update() {
    if (engine::Time::UnscaledTime() >= _hideAt) {
        GetGameObject().SetActive(false);
    }
}

void Toast::Show(std::string text) {
    if (engine::ui::Text* label = _text.Get()) {
        label->SetText(std::move(text));
    }
    // Set before activation, so Update cannot act on an old deadline. Shown at 10 with 4 seconds,
    // it hides from 14; another Show at 12 moves that to 16.
    _hideAt = engine::Time::UnscaledTime() + static_cast<double>(_seconds);
    GetGameObject().SetActive(true);
}

bool Toast::IsShown() const {
    return GetGameObject().ActiveInHierarchy();
}

std::string Toast::Text() const {
    const engine::ui::Text* label = _text.Get();
    return label != nullptr ? label->GetText() : std::string();
}

}  // namespace game
