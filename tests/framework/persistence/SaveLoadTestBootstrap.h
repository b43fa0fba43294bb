#pragma once
// A project bootstrap for the save/load tests: the framework services the master settings
// switch on, the save/load service for a small record, and game services that keep part of it.
// A service registered just before the save/load one can hold or fail its initialisation, as a
// remote SDK service does while it waits for the network.

#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/TaskCompletionSource.h"
#include "framework/core/IProjectService.h"
#include "framework/core/ProjectBehaviourBase.h"
#include "framework/core/ServiceBase.h"
#include "framework/persistence/ISavedProgress.h"
#include "framework/persistence/SaveLoadService.h"

namespace norix::persistencetest {

struct TestProgress {
    int Score = 0;
    float PlayTime = 0.0f;
    bool Tutorial = false;

    template <class V>
    void Reflect(V& v) {
        v("Score", Score);
        v("PlayTime", PlayTime);
        v("Tutorial", Tutorial);
    }
    bool operator==(const TestProgress&) const = default;
};

class IScoreService : public virtual IProjectService {};
class IPlayTimeService : public virtual IProjectService {};
class IMenuService : public virtual IProjectService {};
class IRemoteService : public virtual IProjectService {};

// Keeps the score and writes only that field.
class ScoreService final : public ServiceBase,
                           public IScoreService,
                           public ISavedProgress<TestProgress> {
public:
    void UpdateProgress(TestProgress& data) override {
        data.Score = score;
        ++updates;
    }

    int score = 0;
    int updates = 0;
};

class PlayTimeService final : public ServiceBase,
                              public IPlayTimeService,
                              public ISavedProgress<TestProgress> {
public:
    void UpdateProgress(TestProgress& data) override { data.PlayTime = playTime; }

    float playTime = 0.0f;
};

// Takes no part in saving.
class MenuService final : public ServiceBase, public IMenuService {};

class RemoteService final : public ServiceBase, public IRemoteService {
public:
    explicit RemoteService(engine::Task<> init) : _init(std::move(init)) {}
    engine::Task<> InitAsync() override { return _init; }

private:
    engine::Task<> _init;
};

// What the bootstrap registers; filled by the test before the bootstrap is created.
struct BootstrapPlan {
    // With a task, a RemoteService whose initialisation is that task comes before save/load.
    engine::Task<> remoteInit;
    ScoreService* score = nullptr;
    PlayTimeService* playTime = nullptr;
    MenuService* menu = nullptr;
    bool callBasePostAwake = false;  // the base writes its "realize PostAwake" error line
    bool postAwakeRan = false;
};

class SaveLoadTestBootstrap final : public ProjectBehaviourBase {
public:
    explicit SaveLoadTestBootstrap(BootstrapPlan& plan) : _plan(&plan) {}

protected:
    // As the game's bootstrap does: the record type is the game's.
    void RegisterSaveLoadService() override {
        if (_plan->remoteInit.IsValid()) {
            RegisterService<IRemoteService>(std::make_unique<RemoteService>(_plan->remoteInit));
        }
        RegisterService<ISaveLoadService<TestProgress>>(
            std::make_unique<SaveLoadService<TestProgress>>());
    }

    void RegisterGameServices() override {
        _plan->score = Register<IScoreService>(std::make_unique<ScoreService>());
        _plan->menu = Register<IMenuService>(std::make_unique<MenuService>());
        _plan->playTime = Register<IPlayTimeService>(std::make_unique<PlayTimeService>());
    }

    void PostAwake() override {
        _plan->postAwakeRan = true;
        if (_plan->callBasePostAwake) {
            ProjectBehaviourBase::PostAwake();
        }
    }

private:
    template <class TService, class TClass>
    TClass* Register(std::unique_ptr<TClass> service) {
        TClass* raw = service.get();
        return RegisterService<TService>(std::move(service)) != nullptr ? raw : nullptr;
    }

    BootstrapPlan* _plan;
};

}  // namespace norix::persistencetest
