#pragma once
// The lifecycle every service goes through, driven by the container in registration order.
// Service interfaces derive virtually from it, so ServiceBase answers it for all of them.

#include "engine/core/Task.h"

namespace norix {

class IService {
public:
    virtual ~IService() = default;

    virtual void Inject() = 0;
    virtual void CheckSettings() = 0;
    // Awaited one service at a time; the continuation runs on the main thread.
    virtual engine::Task<> InitAsync() = 0;
    virtual void Start() = 0;
    virtual void OnEnable() = 0;
    virtual void Pause(bool isPause) = 0;
    virtual void OnDisable() = 0;
    virtual void Destroy() = 0;
};

}  // namespace norix
