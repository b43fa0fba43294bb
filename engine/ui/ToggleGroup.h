#pragma once
// Keeps at most one of its toggles on: turning one on turns the others off. Without
// `allowSwitchOff` one of them is always on (the first one, when the group starts with none).

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    bool GetAllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

    bool AnyTogglesOn() const;
    // The first toggle of the group that is on, or null.
    Toggle* ActiveToggle() const;
    // Every toggle off, also when the group does not allow switching off.
    void SetAllTogglesOff(bool notify = true);

    void Start() override;

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("allowSwitchOff", _allowSwitchOff);
    }

private:
    friend class Toggle;
    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    void TurnOthersOff(const Toggle& on, bool notify);
    bool AnyOtherOn(const Toggle& toggle) const;

    bool _allowSwitchOff = false;
    std::vector<Toggle*> _toggles;  // enabled members; each leaves when it is disabled
};

}  // namespace engine::ui
