/*
 * Flips a toggle on clicks and keeps the members of a group exclusive. A toggle joins its group
 * when enabled and leaves when disabled, and the group rules apply through the joined group. Set
 * is the path for clicks and code; when it turns a toggle on, the group turns the others off
 * through SetOffByGroup, which bypasses the keep-one-on check.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine::ui {

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaves the old group before the reference changes; an inactive toggle joins later, in
    // OnEnable.
    Leave();
    _group = group;
    if (IsActiveAndEnabled()) {
        Join();
    }
}

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = graphic;
    UpdateGraphic();
}

void Toggle::Awake() {
    Selectable::Awake();
    UpdateGraphic();
}

void Toggle::OnEnable() {
    Join();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    // The group holds raw pointers, so a disabled toggle must take itself off the list.
    Leave();
}

void Toggle::Join() {
    ToggleGroup* group = _group.Get();
    if (group == nullptr || _joined.Get() == group) {
        return;
    }
    group->Add(*this);
    _joined = group;
    if (_isOn) {
        group->TurnOthersOff(*this, false);  // a scene that starts with two on keeps quiet
    }
}

void Toggle::Leave() {
    // Uses the group actually joined, since _group may already name another.
    if (ToggleGroup* group = _joined.Get()) {
        group->Remove(*this);
    }
    _joined.Reset();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) {
        SetIsOn(!_isOn);
    }
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* group = _joined.Get();
    // With A on and B off, clicking A stops here. Clicking B turns B on first, then A off.
    if (group != nullptr && !on && _isOn && !group->GetAllowSwitchOff() &&
        !group->AnyOtherOn(*this)) {
        return;  // the group keeps one toggle on
    }
    if (on == _isOn) {
        return;
    }
    _isOn = on;
    UpdateGraphic();
    if (on && group != nullptr) {
        // The others change and notify before this toggle does, so its own listeners find the
        // group settled.
        group->TurnOthersOff(*this, notify);
    }
    Changed(notify);
}

void Toggle::SetOffByGroup(bool notify) {
    if (!_isOn) {
        return;
    }
    _isOn = false;
    UpdateGraphic();
    Changed(notify);
}

void Toggle::Changed(bool notify) {
    if (notify) {
        _onValueChanged.Raise(_isOn);
        _onValueChangedCalls.Invoke(MethodArgument::Bool(_isOn));
    }
}

void Toggle::UpdateGraphic() {
    if (Graphic* graphic = _graphic.Get()) {
        graphic->SetEnabled(_isOn);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* toggle : _toggles) {
        if (toggle->GetIsOn()) {
            return toggle;
        }
    }
    return nullptr;
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
    return std::any_of(_toggles.begin(), _toggles.end(),
                       [&](const Toggle* t) { return t != &toggle && t->GetIsOn(); });
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // Indexed, with the size read again on each pass, because a listener may add or remove
    // toggles, which would invalidate iterators.
    for (std::size_t i = 0; i < _toggles.size(); ++i) {
        _toggles[i]->SetOffByGroup(notify);
    }
}

void ToggleGroup::Start() {
    if (!_allowSwitchOff && !AnyTogglesOn() && !_toggles.empty()) {
        // The front toggle is the earliest to join among current members. It is turned on with
        // notification.
        _toggles.front()->SetIsOn(true);
    }
}

void ToggleGroup::Add(Toggle& toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end()) {
        _toggles.push_back(&toggle);
    }
}

void ToggleGroup::Remove(Toggle& toggle) {
    // Erasing a toggle that is not listed does nothing.
    std::erase(_toggles, &toggle);
}

void ToggleGroup::TurnOthersOff(const Toggle& on, bool notify) {
    for (std::size_t i = 0; i < _toggles.size(); ++i) {
        if (_toggles[i] != &on) {
            _toggles[i]->SetOffByGroup(notify);
        }
    }
}

}  // namespace engine::ui
