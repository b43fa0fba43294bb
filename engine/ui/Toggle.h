#pragma once
// An on/off widget: a click flips it, its graphic (the check mark) shows while it is on, and a
// change raises OnValueChanged and makes the calls in its "onValueChanged" list (a method
// taking a bool without an argument of its own gets the new state). In a toggle group at most
// one toggle is on; unless the group allows switching off, the one that is on stays on when
// clicked.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/PersistentCallList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool GetIsOn() const { return _isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* GetGroup() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* GetGraphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* graphic);

    Event<bool>& OnValueChanged() { return _onValueChanged; }
    const PersistentCallList& OnValueChangedCalls() const { return _onValueChangedCalls; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEventData& eventData) override;

    template <class V>
    void Reflect(V& v) {
        Selectable::Reflect(v);
        v("isOn", _isOn);
        v("graphic", _graphic);
        v("group", _group);
        v("onValueChanged", _onValueChangedCalls);
        v.Method("SetIsOn", &Toggle::SetIsOn);
    }

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    // The group turning this one off for another.
    void SetOffByGroup(bool notify);
    void Changed(bool notify);
    void UpdateGraphic();
    void Join();
    void Leave();

    bool _isOn = true;
    Ref<Graphic> _graphic;
    Ref<ToggleGroup> _group;
    Ref<ToggleGroup> _joined;
    Event<bool> _onValueChanged;
    PersistentCallList _onValueChangedCalls{MethodParam::Bool};
};

}  // namespace engine::ui
