/*
 * Puts advice text on a label and shows or hides the panel by switching its whole game object on
 * and off.
 */
#include "game/training/TrainingPrompt.h"

#include <utility>

#include "engine/core/GameObject.h"

namespace game {

void TrainingPrompt::Show(std::string text) {
    if (engine::ui::Text* label = _text.Get()) {
        label->SetText(std::move(text));
    }
    GetGameObject().SetActive(true);
}

void TrainingPrompt::Hide() {
    GetGameObject().SetActive(false);
}

// Also false while a parent object is inactive, even if Hide was not called.
bool TrainingPrompt::IsShown() const {
    return GetGameObject().ActiveInHierarchy();
}

std::string TrainingPrompt::Text() const {
    const engine::ui::Text* label = _text.Get();
    return label != nullptr ? label->GetText() : std::string();
}

}  // namespace game
