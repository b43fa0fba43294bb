#pragma once
// The bootstrap component of a scene with services of its own. On creation it registers the
// scene's services into the running container and sets them up; it forwards enable, first run,
// pause, disable and destroy for the scene lifetime, so the services go with the scene.

#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "framework/core/MonoNorix.h"
#include "framework/core/NorixSettings.h"
#include "framework/core/Service.h"
#include "framework/core/ServiceType.h"

namespace norix {

class SceneBehaviourBase : public MonoNorix {
public:
    static constexpr ServiceType Lifetime = ServiceType::Scene;

    SceneBehaviourBase() = default;
    ~SceneBehaviourBase() override;

    void Awake() final;
    void OnEnable() final;
    void Start() final;
    void OnApplicationPause(bool paused) final;
    void OnDisable() final;
    void OnDestroy() final;

    const engine::Task<>& StartSequence() const { return _startSequence; }

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
    }

protected:
    template <class TService>
    TService* RegisterService(std::unique_ptr<TService> service) {
        return _container->RegisterSingle<TService>(std::move(service), Lifetime);
    }

    virtual void RegisterGameServices() {}
    virtual void PostAwake() {}

private:
    engine::Task<> StartAsync();
    void Setup();
    bool Debugging() const { return _settings != nullptr && _settings->Debug; }

    const std::string _sourceSettings = "NorixSettings";
    const NorixSettings* _settings = nullptr;
    // The container taken at the start, kept alive for this scene's tear-down.
    Service* _container = nullptr;
    std::shared_ptr<Service> _keepContainer;
    bool _isPause = false;
    engine::Task<> _startSequence;
};

}  // namespace norix
