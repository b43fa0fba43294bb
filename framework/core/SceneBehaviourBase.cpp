/*
 * Adds a scene's services to the container that the project bootstrap made and forwards this
 * scene's events with the scene lifetime, which leaves project services alone. The project's Setup
 * must have run first; otherwise Setup throws, and StartAsync reports the error and passes it on.
 */
#include "framework/core/SceneBehaviourBase.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "framework/core/ResourcesExtensions.h"

namespace norix {

SceneBehaviourBase::~SceneBehaviourBase() = default;

void SceneBehaviourBase::Awake() {
    _startSequence = StartAsync();
}

engine::Task<> SceneBehaviourBase::StartAsync() {
    const auto life = Life();
    try {
        Setup();
        RegisterGameServices();
        // The member copy goes with the component, so this one keeps the container alive while its
        // set-up is pending.
        const std::shared_ptr<Service> keep = _keepContainer;
        co_await _container->SetupFromBehaviourAsync(Lifetime);
        // The component may have been destroyed during the wait; PostAwake must not run on it
        // then.
        if (!life->alive) {
            co_return;
        }
        PostAwake();
    } catch (const std::exception& e) {
        const std::string name = life->alive ? GetGameObject().GetName() : "Scene Behaviour";
        engine::Console::Exception("'" + name + "' start failed: " + e.what(), {});
        throw;
    }
}

void SceneBehaviourBase::Setup() {
    // Missing settings don't stop a scene: here they only decide whether debug lines are on, and
    // Debugging takes null as off.
    _settings = ResourcesExtensions::LoadResources<NorixSettings>(_sourceSettings);
    _container = Service::Container();
    if (_container == nullptr) {
        throw std::logic_error("no service container: the project bootstrap has not run");
    }
    // Sharing ownership keeps the raw pointer above valid in OnDestroy, even if the project
    // bootstrap goes first.
    _keepContainer = _container->weak_from_this().lock();
}

void SceneBehaviourBase::OnEnable() {
    if (_container) {
        _container->OnEnableFromBehaviour(Lifetime);
    }
}

void SceneBehaviourBase::Start() {
    if (_container) {
        _container->StartFromBehaviour(Lifetime);
    }
}

void SceneBehaviourBase::OnApplicationPause(bool paused) {
    if (paused == _isPause) {
        return;
    }
    _isPause = paused;
    if (_container) {
        _container->PauseFromBehaviour(Lifetime, paused);
    }
}

void SceneBehaviourBase::OnDisable() {
    if (_container) {
        _container->OnDisableFromBehaviour(Lifetime);
    }
}

void SceneBehaviourBase::OnDestroy() {
    if (_container) {
        _container->DestroyFromBehaviour(Lifetime);
    }
    Debug("'Scene Behaviour' destroyed", Debugging());
}

}  // namespace norix
