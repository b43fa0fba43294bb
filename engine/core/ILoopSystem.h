#pragma once
// An engine subsystem that takes part in the frame: the platform back end polls input, physics
// simulates after each step's FixedUpdate, the renderer draws. Every hook is optional.

namespace engine {

class ILoopSystem {
public:
    virtual ~ILoopSystem() = default;
    virtual void PollEvents() {}
    // After every FixedUpdate of one fixed step: simulate, then report contacts.
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    virtual void Render() {}
};

}  // namespace engine
