#pragma once
// Keeps the game's whole saved progress as one record, stored as JSON under one preferences key.
// Loads it once at initialisation; saves it every AutoSaveTimer seconds, on pause and when the
// project services are destroyed, each time after the participants wrote their state into it.
// Nothing is saved before the record was loaded, so a pause during a pending set-up cannot put
// the all-zero record over the stored one.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Routine.h"
#include "framework/core/JsonExtensions.h"
#include "framework/core/ResourcesExtensions.h"
#include "framework/core/ServiceBase.h"
#include "framework/core/StringExtensions.h"
#include "framework/core/TypeName.h"
#include "framework/persistence/IPreferencesService.h"
#include "framework/persistence/ISaveLoadService.h"
#include "framework/persistence/ISavedProgress.h"
#include "framework/persistence/SaveLoadSettings.h"
#include "framework/persistence/SaveType.h"
#include "framework/states/CoroutineHandle.h"
#include "framework/states/ICoroutineRunnerService.h"

namespace norix {

template <class TProgressData>
class SaveLoadService final : public ServiceBase, public ISaveLoadService<TProgressData> {
public:
    // Loads "Norix/SaveLoadSettings"; without the asset its defaults apply.
    SaveLoadService();
    ~SaveLoadService() override;

    void Inject() override;
    void CheckSettings() override;
    void Pause(bool isPause) override;
    void Destroy() override;

    TProgressData GetProgressData() override { return _progressData; }
    void SaveProgress(SaveType saveType);

    void AddToSavedList(IService& service) override;
    void RemoveFromSavedList(IService& service) override;

protected:
    void Init() override;

private:
    TProgressData LoadProgress();
    // Unreadable stored text is kept aside, under a numbered key of its own, rather than
    // overwritten by the next save.
    void KeepUnreadable(const std::string& key, const std::string& stored);
    engine::Routine AutoSaver();
    bool IsDebug() const { return _settings->Debug; }

    const std::string _sourceSettings = "Norix/SaveLoadSettings";
    std::unique_ptr<SaveLoadSettings> _defaultSettings;
    const SaveLoadSettings* _settings;
    std::vector<ISavedProgress<TProgressData>*> _savedProgress;
    IPreferencesService* _preferences = nullptr;
    ICoroutineRunnerService* _coroutineRunner = nullptr;
    CoroutineHandle _autoSaver;
    bool _autoSaverStarted = false;
    bool _isLoaded = false;
    TProgressData _progressData{};
};

template <class TProgressData>
SaveLoadService<TProgressData>::SaveLoadService()
    : _settings(ResourcesExtensions::LoadResources<SaveLoadSettings>(_sourceSettings)) {
    if (_settings == nullptr) {
        _defaultSettings = std::make_unique<SaveLoadSettings>();
        _settings = _defaultSettings.get();
    }
}

template <class TProgressData>
SaveLoadService<TProgressData>::~SaveLoadService() {
    // The routine calls back into this object; the engine's handle stays safe to stop.
    _autoSaver.Handle().Stop();
}

template <class TProgressData>
void SaveLoadService<TProgressData>::Inject() {
    _preferences = GetService<IPreferencesService>();
    _coroutineRunner = GetService<ICoroutineRunnerService>();
}

template <class TProgressData>
void SaveLoadService<TProgressData>::CheckSettings() {
    if (_settings->PrefsKey.empty()) {
        Error("'PrefsKey' cannot be null or empty. Correct the settings file '" + _sourceSettings +
              "'");
    }
}

template <class TProgressData>
void SaveLoadService<TProgressData>::Init() {
    if (_preferences == nullptr) {
        return;  // the lookup has said so; without a store there is nothing to load or save
    }
    _progressData = LoadProgress();
    _isLoaded = true;
    if (_coroutineRunner != nullptr) {
        _autoSaver = _coroutineRunner->StartCoroutine(AutoSaver(), "AutoSaver");
        _autoSaverStarted = true;
    }
}

template <class TProgressData>
void SaveLoadService<TProgressData>::Pause(bool isPause) {
    if (isPause) {
        SaveProgress(SaveType::Pause);
    }
}

template <class TProgressData>
void SaveLoadService<TProgressData>::Destroy() {
    SaveProgress(SaveType::Destroy);
    if (_autoSaverStarted) {
        _coroutineRunner->StopCoroutine(_autoSaver);
        _autoSaverStarted = false;
    }
}

template <class TProgressData>
void SaveLoadService<TProgressData>::SaveProgress(SaveType saveType) {
    if (!_isLoaded) {
        if (IsDebug()) {
            Debug(fmt::format("'{}' Save skipped. The progress is not loaded yet",
                              StringExtensions::ToText(saveType)));
        }
        return;
    }
    // By index: a participant may join or leave the list while it writes.
    for (std::size_t i = 0; i < _savedProgress.size(); ++i) {
        ISavedProgress<TProgressData>& participant = *_savedProgress[i];
        participant.UpdateProgress(_progressData);
        if (IsDebug()) {
            Debug("Save '" + TypeNameOf(participant) + "'");
        }
    }
    _preferences->SaveJson(_settings->PrefsKey, _progressData);
    if (IsDebug()) {
        Debug(fmt::format("'{}' Save in DeviceStore '{}'", StringExtensions::ToText(saveType),
                          JsonExtensions::ToJson(_progressData)));
    }
}

template <class TProgressData>
void SaveLoadService<TProgressData>::AddToSavedList(IService& service) {
    auto* participant = dynamic_cast<ISavedProgress<TProgressData>*>(&service);
    if (participant == nullptr) {
        return;
    }
    _savedProgress.push_back(participant);
    if (IsDebug()) {
        Debug(fmt::format("'{}' added to 'Saved List'. Count list: '{}'", TypeNameOf(service),
                          _savedProgress.size()));
    }
}

template <class TProgressData>
void SaveLoadService<TProgressData>::RemoveFromSavedList(IService& service) {
    auto* participant = dynamic_cast<ISavedProgress<TProgressData>*>(&service);
    if (participant == nullptr) {
        return;
    }
    for (auto it = _savedProgress.begin(); it != _savedProgress.end(); ++it) {
        if (*it == participant) {
            _savedProgress.erase(it);
            break;
        }
    }
    if (IsDebug()) {
        Debug(fmt::format("'{}' removed from 'Saved List'. Count list: '{}'", TypeNameOf(service),
                          _savedProgress.size()));
    }
}

template <class TProgressData>
TProgressData SaveLoadService<TProgressData>::LoadProgress() {
    const std::string& key = _settings->PrefsKey;
    TProgressData data{};
    std::string stored;
    if (!_preferences->TryLoadJson(key, TProgressData{}, data, &stored)) {
        KeepUnreadable(key, stored);
    }
    if (IsDebug()) {
        Debug("Load from DeviceStore '" + JsonExtensions::ToJson(data) + "'");
    }
    return data;
}

template <class TProgressData>
void SaveLoadService<TProgressData>::KeepUnreadable(const std::string& key,
                                                    const std::string& stored) {
    if (key.empty()) {
        return;  // nothing can be stored under no key, and CheckSettings has reported it
    }
    // The first free name: an earlier unreadable record kept aside is never overwritten.
    std::string aside = key + ".corrupt";
    for (int n = 2; _preferences->HasKey(aside); ++n) {
        aside = fmt::format("{}.corrupt-{}", key, n);
    }
    Error("Prefs key '" + key + "' holds no valid json of '" + TypeName<TProgressData>() +
          "'. Kept it under '" + aside + "' and started from the default record");
    _preferences->SaveString(aside, stored);
}

template <class TProgressData>
engine::Routine SaveLoadService<TProgressData>::AutoSaver() {
    for (;;) {
        // Read before every wait, so a changed interval counts from the next one.
        co_await engine::WaitForSeconds{static_cast<float>(_settings->AutoSaveTimer)};
        SaveProgress(SaveType::Auto);
    }
}

}  // namespace norix
