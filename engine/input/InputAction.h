#pragma once
// A float action of an input-action set (Throttle, Yaw, Pitch, Roll): a name and the controls
// bound to it. While enabled it reads its bindings once per frame; several controls at once give
// the value of the one pushed furthest (the first binding on a tie), so a resting gamepad never
// masks a held key. A ramped binding (keys) moves a little on each physics step, raising
// OnPerformed on its way. Phases, each raised with the value:
//   - the value leaves 0: OnStarted, then OnPerformed;
//   - it changes while away from 0: OnPerformed;
//   - it returns to 0, or the action is disabled while away from 0: OnCanceled with 0.
// ReadValue polls the value of the last evaluation. Main thread only; evaluating never allocates.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/input/InputActionContext.h"
#include "engine/input/InputActionPhase.h"
#include "engine/input/InputBinding.h"

namespace engine {

class InputAction {
public:
    using PhaseEvent = Event<const InputActionContext&>;

    InputAction() = default;
    explicit InputAction(std::string name) : _name(std::move(name)) {}
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return _name; }
    const std::vector<InputBinding>& Bindings() const { return _bindings; }
    void AddBinding(const InputBinding& binding) { _bindings.push_back(binding); }
    // The player rebound the keys: every key-pair binding of the action reads these from now on.
    void SetKeys(Key positive, Key negative);

    void Enable();
    void Disable();
    bool IsEnabled() const { return _enabled; }

    float ReadValue() const { return _value; }
    InputActionPhase Phase() const { return _phase; }

    PhaseEvent& OnStarted() { return _started; }
    PhaseEvent& OnPerformed() { return _performed; }
    PhaseEvent& OnCanceled() { return _canceled; }

    // Reads the bindings and raises the phases of any change; ramped bindings move by `elapsed`
    // seconds of game time. The input system calls it for every enabled action once per frame
    // (with 0) and once per physics step (with its length); a disabled action ignores it.
    void Update(float elapsed);

    template <class V>
    void Reflect(V& v) {
        v("name", _name);
        v("bindings", _bindings);
    }

private:
    void SetValue(float value);
    void Raise(PhaseEvent& event, InputActionPhase phase);
    void SettlePhase();

    std::string _name;
    std::vector<InputBinding> _bindings;
    float _value = 0.0f;
    bool _enabled = false;
    InputActionPhase _phase = InputActionPhase::Disabled;
    PhaseEvent _started;
    PhaseEvent _performed;
    PhaseEvent _canceled;
};

// Actions are not movable (handlers hold on to them), so a set keeps each on the heap.
template <>
struct FieldCodec<std::unique_ptr<InputAction>> {
    static void Read(const nlohmann::json& json, std::unique_ptr<InputAction>& action,
                     JsonReadContext& context);
    static void Write(nlohmann::json& json, const std::unique_ptr<InputAction>& action,
                      JsonWriteContext& context);
    static void Clone(const std::unique_ptr<InputAction>& source,
                      std::unique_ptr<InputAction>& target, CloneContext& context);
};

}  // namespace engine
