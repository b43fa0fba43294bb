#pragma once
// A component with an enabled switch and the life events the player loop calls. The order is
// fixed: Awake on creation (or first activation), OnEnable, Start before the first frame,
// FixedUpdate per fixed step, Update, LateUpdate per frame, OnDisable, OnDestroy.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Runs `routine` on this behaviour: it ends when the behaviour is destroyed.
    RoutineHandle StartRoutine(Routine routine);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    template <class V>
    void Reflect(V& v) {
        v("enabled", _enabled);
    }

protected:
    Behaviour() = default;

private:
    friend class World;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _destroyed = false;  // OnDestroy has run
    bool _receiving = false;  // OnEnable has run and OnDisable has not
    std::int32_t _loopIndex = -1;
};

}  // namespace engine
