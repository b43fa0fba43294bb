/*
 * Runs the project's start as one coroutine and relays the engine's events to the container that
 * the coroutine creates. Each switch that is on leads to a virtual method whose default looks up a
 * factory in the NorixServiceFactories table, so a game can supply a service by override or by
 * factory. The registrations need the container, so they come after Setup and before the awaited
 * set-up. The event methods test the container because it stays null when the settings can't be
 * loaded.
 */
#include "framework/core/ProjectBehaviourBase.h"

#include <fmt/format.h>

#include <exception>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/IEngine.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Instantiate.h"
#include "framework/core/NorixServiceFactories.h"
#include "framework/core/ResourcesExtensions.h"

namespace norix {

ProjectBehaviourBase::~ProjectBehaviourBase() = default;

void ProjectBehaviourBase::Awake() {
    _startSequence = StartAsync();
}

engine::Task<> ProjectBehaviourBase::StartAsync() {
    // This copy lives in the coroutine, so the flag can still be read after the wait, when the
    // component and its members may be gone.
    const auto life = Life();
    try {
        engine::DontDestroyOnLoad(GetGameObject());
        Setup();
        // Leaving here keeps the container null: nothing gets registered and the event methods do
        // nothing. The steps below dereference the settings and rely on this test.
        if (_settings == nullptr) {
            engine::IEngine::FailStart();  // the missing master settings were reported
            co_return;
        }
        InitializeSettings();
        // The container works in registration order, so the framework services are set up before
        // the game's, which can then use them while initialising.
        RegisterNorixServices();
        RegisterGameServices();
        // Held here: this component may be destroyed while the set-up waits.
        const std::shared_ptr<Service> container = _container;
        co_await container->SetupFromBehaviourAsync(Lifetime);
        // Nothing below may touch the component unless it still lives, so a bootstrap destroyed
        // during the wait ends quietly, without PostAwake.
        if (!life->alive) {
            co_return;
        }
        PostAwake();
    } catch (const std::exception& e) {
        // The engine's report of a start that failed; the sequence stops at the failing step.
        const std::string name = life->alive ? GetGameObject().GetName() : "Project Behaviour";
        engine::Console::Exception("'" + name + "' start failed: " + e.what(), {});
        engine::IEngine::FailStart();
        // Without the rethrow the coroutine would finish normally, as if the start had succeeded.
        throw;
    }
}

void ProjectBehaviourBase::Setup() {
    _settings = ResourcesExtensions::LoadResources<NorixSettings>(_sourceSettings);
    if (_settings == nullptr) {
        return;
    }
    // Shared ownership is required, not just handy: SceneBehaviourBase locks the container's
    // weak_from_this, which would be empty for a container that no shared_ptr owns.
    _container = std::make_shared<Service>(*_settings);
}

void ProjectBehaviourBase::InitializeSettings() {
    engine::Screen::SetSleepTimeout(_settings->SleepTimeout);
    engine::Screen::SetTargetFrameRate(_settings->TargetFrameRate);
}

// The order of these tests is the order of registration and so of set-up and events. The logger
// comes first and the Firebase app precedes its remote config; moving a block changes when its
// service initialises relative to the others.
void ProjectBehaviourBase::RegisterNorixServices() {
    const NorixSettings& s = *_settings;
    if (s.LoggerService) {
        RegisterLoggerService();
    }
    if (s.FirebaseAppService) {
        RegisterFirebaseService();
    }
    if (s.FirebaseRemoteConfig) {
        RegisterFirebaseRemoteConfig();
    }
    if (s.AppMetricaService) {
        RegisterAppMetricaService();
    }
    if (s.AudioService) {
        RegisterAudioService();
    }
    if (s.CasService) {
        RegisterCasService();
    }
    if (s.CoroutineRunnerService) {
        RegisterCoroutineRunnerService();
    }
    if (s.DateTimeService) {
        RegisterDateTimeService();
    }
    if (s.FactoryService) {
        RegisterFactoryService();
    }
    if (s.LocalizationService) {
        RegisterLocalizationService();
    }
    if (s.NotificationService) {
        RegisterNotificationService();
    }
    if (s.NumbersService) {
        RegisterNumbersService();
    }
    if (s.PreferencesService) {
        RegisterPreferencesService();
    }
    if (s.RandomService) {
        RegisterRandomService();
    }
    if (s.SaveLoadService) {
        RegisterSaveLoadService();
    }
    if (s.SceneLoaderService) {
        RegisterSceneLoaderService();
    }
    if (s.SocialService) {
        RegisterSocialService();
    }
    if (s.StateMachineService) {
        RegisterStateMachineService();
    }
    if (s.VibrationService) {
        RegisterVibrationService();
    }
}

// Dereferences the container without a test, so it may run only after Setup has succeeded.
void ProjectBehaviourBase::RegisterFromFactory(std::string_view switchName) {
    if (NorixServiceFactory factory = NorixServiceFactories::Find(switchName)) {
        factory(*this, *_container);
    }
}

// The names passed by these methods must match the table's list exactly, since a name that isn't
// found is skipped without a line. An override replaces the factory lookup altogether, unless it
// calls the base method.
void ProjectBehaviourBase::RegisterAppMetricaService() {
    RegisterFromFactory("AppMetricaService");
}
void ProjectBehaviourBase::RegisterAudioService() {
    RegisterFromFactory("AudioService");
}
void ProjectBehaviourBase::RegisterCasService() {
    RegisterFromFactory("CasService");
}
void ProjectBehaviourBase::RegisterCoroutineRunnerService() {
    RegisterFromFactory("CoroutineRunnerService");
}
void ProjectBehaviourBase::RegisterDateTimeService() {
    RegisterFromFactory("DateTimeService");
}
void ProjectBehaviourBase::RegisterFactoryService() {
    RegisterFromFactory("FactoryService");
}
void ProjectBehaviourBase::RegisterFirebaseService() {
    RegisterFromFactory("FirebaseAppService");
}
void ProjectBehaviourBase::RegisterFirebaseRemoteConfig() {
    RegisterFromFactory("FirebaseRemoteConfig");
}
void ProjectBehaviourBase::RegisterLocalizationService() {
    RegisterFromFactory("LocalizationService");
}
void ProjectBehaviourBase::RegisterNotificationService() {
    RegisterFromFactory("NotificationService");
}
void ProjectBehaviourBase::RegisterLoggerService() {
    RegisterFromFactory("LoggerService");
}
void ProjectBehaviourBase::RegisterNumbersService() {
    RegisterFromFactory("NumbersService");
}
void ProjectBehaviourBase::RegisterPreferencesService() {
    RegisterFromFactory("PreferencesService");
}
void ProjectBehaviourBase::RegisterRandomService() {
    RegisterFromFactory("RandomService");
}
void ProjectBehaviourBase::RegisterSaveLoadService() {
    // The record type is the game's; a test build may still supply one through a factory.
    if (NorixServiceFactories::Find("SaveLoadService") == nullptr) {
        // Unlike the other services, a missing factory is reported here. Nothing is registered,
        // and the switches after this one are still handled.
        RealizationError("SaveLoadService");
        return;
    }
    RegisterFromFactory("SaveLoadService");
}
void ProjectBehaviourBase::RegisterSceneLoaderService() {
    RegisterFromFactory("SceneLoaderService");
}
void ProjectBehaviourBase::RegisterSocialService() {
    RegisterFromFactory("SocialService");
}
void ProjectBehaviourBase::RegisterStateMachineService() {
    RegisterFromFactory("StateMachineService");
}
void ProjectBehaviourBase::RegisterVibrationService() {
    RegisterFromFactory("VibrationService");
}

// This default only reports that the game has not supplied its own version; an override should not
// call it.
void ProjectBehaviourBase::PostAwake() {
    Error("Realize next loading logic in the 'PostAwake' in the inherited from '" +
          GetGameObject().GetName() + "' class");
}

// The quoted class is really the name of the game object: on an object named "Boot" the line ends
// with "inherited from 'Boot' class".
void ProjectBehaviourBase::RealizationError(std::string_view serviceName) {
    Error(fmt::format(
        "'{}' realization missing. Realize the service in the inherited from '{}' class",
        serviceName, GetGameObject().GetName()));
}

// Only the container is tested, not a finished set-up, so events also reach it while an
// initialisation is still pending.
void ProjectBehaviourBase::OnEnable() {
    if (_container) {
        _container->OnEnableFromBehaviour(Lifetime);
    }
}

void ProjectBehaviourBase::Start() {
    if (_container) {
        _container->StartFromBehaviour(Lifetime);
    }
}

// No lifetime is passed: one call ticks project and scene services alike. SceneBehaviourBase
// therefore has no tick methods; forwarding from there too would tick services twice.
void ProjectBehaviourBase::Update() {
    if (_container) {
        _container->UpdateFromBehaviour();
    }
}

void ProjectBehaviourBase::FixedUpdate() {
    if (_container) {
        _container->FixedUpdateFromBehaviour();
    }
}

void ProjectBehaviourBase::LateUpdate() {
    if (_container) {
        _container->LateUpdateFromBehaviour();
    }
}

void ProjectBehaviourBase::OnApplicationPause(bool paused) {
    // Only real changes reach the services; a resume before any pause is dropped too.
    if (paused == _isPause) {
        return;
    }
    // Starting from false, the calls true, true, false forward only the first true and the final
    // false. The state is stored even without a container, so a change that comes before it exists
    // is not sent later.
    _isPause = paused;
    if (_container) {
        _container->PauseFromBehaviour(Lifetime, paused);
    }
}

void ProjectBehaviourBase::OnDisable() {
    if (_container) {
        _container->OnDisableFromBehaviour(Lifetime);
    }
}

void ProjectBehaviourBase::OnDestroy() {
    if (_container) {
        _container->DestroyFromBehaviour(Lifetime);
    }
    // Debugging reads the settings asset, not the container, so it still answers after the
    // services are gone.
    Debug("'Project Behaviour' destroyed", Debugging());
}

}  // namespace norix
