#pragma once
// Default lifecycle of every service: each step does nothing, and InitAsync runs Init and is
// done at once. A service overrides Init for synchronous set-up, InitAsync only when it must
// await outside work.

#include <memory>

#include "engine/core/Task.h"
#include "framework/core/IService.h"
#include "framework/core/NetNorix.h"

namespace norix {

class ServiceBase : public NetNorix, public virtual IService {
public:
    ~ServiceBase() override { *_alive = false; }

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

    // False once the service is destroyed. An InitAsync that awaits keeps a copy and checks it
    // after every wait: a run that ends mid-wait destroys the service, and the wait still ends.
    std::shared_ptr<const bool> AliveToken() const { return _alive; }

private:
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace norix
