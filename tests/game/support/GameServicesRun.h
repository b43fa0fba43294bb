#pragma once
// One run of the game's project services, set up by the same container passes as the project
// bootstrap: the preferences on the engine's store, the routine runner, the save/load service of
// the game's progress and a recording analytics stand-in come first, then the services a test
// adds. Physics steps tick the container. Ending a run runs the destroy pass, which saves the
// progress, so a second run on the same engine is the next start of the game.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/core/NorixSettings.h"
#include "framework/core/Service.h"
#include "framework/persistence/PreferencesService.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/states/CoroutineRunnerService.h"
#include "game/core/ProgressData.h"
#include "tests/game/support/GameTestEngine.h"
#include "tests/game/support/RecordingMetricsService.h"

namespace game::testing {

// Forwards the physics steps to the run's container, as the project bootstrap does.
class ContainerTicker final : public engine::Behaviour {
public:
    void FixedUpdate() override {
        if (container != nullptr) {
            container->FixedUpdateFromBehaviour();
        }
    }

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
    }

    norix::Service* container = nullptr;
};

class GameServicesRun {
public:
    explicit GameServicesRun(GameTestEngine& engine)
        : _container(std::make_unique<norix::Service>(_settings)),
          _host(&engine::GameObject::Create("Services")),
          _ticker(&_host->AddComponent<ContainerTicker>()) {
        _container->RegisterSingle<norix::IPreferencesService>(
            std::make_unique<norix::PreferencesService>(engine->Prefs()),
            norix::ServiceType::Project);
        _container->RegisterSingle<norix::ICoroutineRunnerService>(
            std::make_unique<norix::CoroutineRunnerService>(*_ticker), norix::ServiceType::Project);
        _saveLoad = &Add<norix::ISaveLoadService<ProgressData>>(
            std::make_unique<norix::SaveLoadService<ProgressData>>());
        _metrics = &Add<norix::IAppMetricaService>(std::make_unique<RecordingMetricsService>());
        _ticker->container = _container.get();
    }

    ~GameServicesRun() {
        _ticker->container = nullptr;
        _container->DestroyFromBehaviour(norix::ServiceType::Project);
        _container.reset();
        engine::World::Current().Destroy(*_host);
    }

    GameServicesRun(const GameServicesRun&) = delete;
    GameServicesRun& operator=(const GameServicesRun&) = delete;

    template <class TInterface, class TService>
    TService& Add(std::unique_ptr<TService> service) {
        TService& added = *service;
        _container->RegisterSingle<TInterface>(std::move(service), norix::ServiceType::Project);
        return added;
    }

    // Inject, check settings, initialise, hand-off to the save/load service.
    void Setup() {
        const engine::Task<> setup =
            _container->SetupFromBehaviourAsync(norix::ServiceType::Project);
        ASSERT_TRUE(setup.IsCompleted()) << "every service here sets up at once";
    }

    norix::Service& Container() { return *_container; }
    norix::SaveLoadService<ProgressData>& SaveLoad() { return *_saveLoad; }
    RecordingMetricsService& Metrics() { return *_metrics; }

private:
    norix::NorixSettings _settings;
    std::unique_ptr<norix::Service> _container;
    engine::GameObject* _host;
    ContainerTicker* _ticker;
    norix::SaveLoadService<ProgressData>* _saveLoad = nullptr;
    RecordingMetricsService* _metrics = nullptr;
};

}  // namespace game::testing
