#pragma once
// The bootstrap component of the first scene. On creation it survives scene loads, loads the
// master settings, creates the service container, registers the framework services switched
// on (in a fixed order) and then the game's, sets them all up and calls PostAwake. For the
// whole run it forwards the engine's events to the project services and the ticks to all.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Task.h"
#include "framework/core/MonoNorix.h"
#include "framework/core/NorixSettings.h"
#include "framework/core/Service.h"
#include "framework/core/ServiceType.h"

namespace norix {

class ProjectBehaviourBase : public MonoNorix {
public:
    static constexpr ServiceType Lifetime = ServiceType::Project;

    ProjectBehaviourBase() = default;
    ~ProjectBehaviourBase() override;

    void Awake() final;
    void OnEnable() final;
    void Start() final;
    void Update() final;
    void FixedUpdate() final;
    void LateUpdate() final;
    void OnApplicationPause(bool paused) final;
    void OnDisable() final;
    void OnDestroy() final;

    // The start sequence: pending while an initialisation awaits outside work.
    const engine::Task<>& StartSequence() const { return _startSequence; }
    const NorixSettings* Settings() const { return _settings; }
    Service* Container() const { return _container.get(); }

    template <class V>
    void Reflect(V& v) {
        MonoNorix::Reflect(v);
    }

protected:
    template <class TService>
    TService* RegisterService(std::unique_ptr<TService> service) {
        return _container->RegisterSingle<TService>(std::move(service), Lifetime);
    }

    virtual void RegisterAppMetricaService();
    virtual void RegisterAudioService();
    virtual void RegisterCasService();
    virtual void RegisterCoroutineRunnerService();
    virtual void RegisterDateTimeService();
    virtual void RegisterFactoryService();
    virtual void RegisterFirebaseService();
    virtual void RegisterFirebaseRemoteConfig();
    virtual void RegisterLocalizationService();
    virtual void RegisterNotificationService();
    virtual void RegisterLoggerService();
    virtual void RegisterNumbersService();
    virtual void RegisterPreferencesService();
    virtual void RegisterRandomService();
    // The save/load service is generic over the game's record: the game overrides this.
    virtual void RegisterSaveLoadService();
    virtual void RegisterSceneLoaderService();
    virtual void RegisterSocialService();
    virtual void RegisterStateMachineService();
    virtual void RegisterVibrationService();
    virtual void RegisterGameServices() {}
    // Runs once every project service is set up; the game starts here.
    virtual void PostAwake();

private:
    engine::Task<> StartAsync();
    void Setup();
    void InitializeSettings();
    void RegisterNorixServices();
    // Runs the factory this build has for the switch, if any.
    void RegisterFromFactory(std::string_view switchName);
    void RealizationError(std::string_view serviceName);
    bool Debugging() const { return _settings != nullptr && _settings->Debug; }

    const std::string _sourceSettings = "NorixSettings";
    const NorixSettings* _settings = nullptr;
    // Shared with the scene bootstraps, which may be torn down after this one.
    std::shared_ptr<Service> _container;
    bool _isPause = false;
    engine::Task<> _startSequence;
};

}  // namespace norix
