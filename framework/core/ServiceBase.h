#pragma once
// Default lifecycle of every service: each step does nothing, and InitAsync runs Init and is
// done at once. A service overrides Init for synchronous set-up, InitAsync only when it must
// await outside work.

#include "engine/core/Task.h"
#include "framework/core/IService.h"
#include "framework/core/NetNorix.h"

namespace norix {

class ServiceBase : public NetNorix, public virtual IService {
public:
    ~ServiceBase() override = default;

    void Inject() override {}
    engine::Task<> InitAsync() override {
        Init();
        return engine::CompletedTask();
    }
    void CheckSettings() override {}
    void Start() override {}
    void OnEnable() override {}
    void Pause(bool /*isPause*/) override {}
    void OnDisable() override {}
    void Destroy() override {}

protected:
    ServiceBase() = default;

    virtual void Init() {}
};

}  // namespace norix
