/*
 * Evaluate climbs to the root first and applies the enabled groups on the way back down, so an
 * inner group sees the combined result of the outer ones.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiMath.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha) {
    _alpha = Clamp01(alpha);
}

void CanvasGroup::Apply(Effect& effect) const {
    if (_ignoreParentGroups) {
        effect = Effect{};
    }
    // Alphas of 0.5 above and 0.5 here give 0.25. Clamped again because the reflected field can be
    // written without SetAlpha.
    effect.alpha *= Clamp01(_alpha);
    effect.interactable = effect.interactable && _interactable;
    effect.blocksRaycasts = effect.blocksRaycasts && _blocksRaycasts;
}

CanvasGroup::Effect CanvasGroup::Evaluate(const GameObject& object) {
    const Transform* parent = object.GetTransform().GetParent();
    Effect effect = parent != nullptr ? Evaluate(parent->GetGameObject()) : Effect{};
    const CanvasGroup* group = object.GetComponent<CanvasGroup>();
    if (group != nullptr && group->IsActiveAndEnabled()) {
        group->Apply(effect);
    }
    return effect;
}

}  // namespace engine::ui
