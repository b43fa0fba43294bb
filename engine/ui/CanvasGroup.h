#pragma once
// Fades and gates a whole UI subtree at once: its alpha multiplies into every graphic below it
// (and into nested groups), a non-interactable group makes every widget below it ignore input,
// and a group that does not block raycasts lets pointers pass through its subtree to whatever
// lies underneath. A disabled group has no effect. `ignoreParentGroups` starts a fresh chain.

#include "engine/core/Behaviour.h"

namespace engine::ui {

class CanvasGroup : public Behaviour {
public:
    float GetAlpha() const { return _alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool GetBlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool GetIgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

    // What the groups above and at `object` say about it (the object's own group included).
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect Evaluate(const GameObject& object);
    // Folds this group into the effect of the groups above it.
    void Apply(Effect& effect) const;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("alpha", _alpha);
        v("interactable", _interactable);
        v("blocksRaycasts", _blocksRaycasts);
        v("ignoreParentGroups", _ignoreParentGroups);
        v.Method("SetAlpha", &CanvasGroup::SetAlpha);
        v.Method("SetInteractable", &CanvasGroup::SetInteractable);
        v.Method("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
    }

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine::ui
