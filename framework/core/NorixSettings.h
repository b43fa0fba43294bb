#pragma once
// The master settings asset ("NorixSettings" in the resources folder): the debug switch of the
// container and the bootstraps, the screen settings handed to the engine, and one switch per
// framework service the project bootstrap registers.

#include <cstdint>

#include "engine/scene/Asset.h"
#include "framework/core/INorixSettings.h"

namespace norix {

class NorixSettings final : public engine::Asset, public INorixSettings {
public:
    bool Debug = false;
    bool ClearEditorConsole = false;  // for the authoring tools only
    std::int32_t SleepTimeout = -1;   // -1: the screen never dims
    std::int32_t TargetFrameRate = 120;

    bool AppMetricaService = false;
    bool AudioService = false;
    bool CasService = false;
    bool CoroutineRunnerService = false;
    bool DateTimeService = false;
    bool FactoryService = false;
    bool FirebaseAppService = false;
    bool FirebaseRemoteConfig = false;
    bool LocalizationService = false;
    bool LoggerService = true;
    bool NotificationService = false;
    bool NumbersService = false;
    bool PreferencesService = false;
    bool RandomService = false;
    bool SaveLoadService = false;
    bool SceneLoaderService = false;
    bool SocialService = false;
    bool StateMachineService = false;
    bool VibrationService = false;

    template <class V>
    void Reflect(V& v) {
        v("Debug", Debug);
        v("ClearEditorConsole", ClearEditorConsole);
        v("SleepTimeout", SleepTimeout);
        v("TargetFrameRate", TargetFrameRate);
        v("AppMetricaService", AppMetricaService);
        v("AudioService", AudioService);
        v("CasService", CasService);
        v("CoroutineRunnerService", CoroutineRunnerService);
        v("DateTimeService", DateTimeService);
        v("FactoryService", FactoryService);
        v("FirebaseAppService", FirebaseAppService);
        v("FirebaseRemoteConfig", FirebaseRemoteConfig);
        v("LocalizationService", LocalizationService);
        v("LoggerService", LoggerService);
        v("NotificationService", NotificationService);
        v("NumbersService", NumbersService);
        v("PreferencesService", PreferencesService);
        v("RandomService", RandomService);
        v("SaveLoadService", SaveLoadService);
        v("SceneLoaderService", SceneLoaderService);
        v("SocialService", SocialService);
        v("StateMachineService", StateMachineService);
        v("VibrationService", VibrationService);
    }
};

}  // namespace norix
