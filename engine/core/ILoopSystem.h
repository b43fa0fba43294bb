#pragma once
// An engine subsystem that takes part in the frame: the platform back end polls input, physics
// simulates after each step's FixedUpdate, navigation moves agents once per frame, the renderer
// draws. Every hook is optional.

namespace engine {

class ILoopSystem {
public:
    virtual ~ILoopSystem() = default;
    virtual void PollEvents() {}
    // After every FixedUpdate of one fixed step: simulate, then report contacts.
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    // Once per frame after every Update and the frame's routines, before LateUpdate; `deltaTime`
    // is the frame's scaled game time.
    virtual void Update(float /*deltaTime*/) {}
    virtual void Render() {}
};

}  // namespace engine
