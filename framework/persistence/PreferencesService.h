#pragma once
// The preferences service over the engine's SQLite store: writes each save in its storage form
// and commits it at once, and with its debug switch on says what it saved and loaded.

#include <string>
#include <string_view>

#include "engine/platform/PrefsStore.h"
#include "framework/core/ServiceBase.h"
#include "framework/persistence/IPreferencesService.h"
#include "framework/persistence/PreferencesSettings.h"

namespace norix {

class PreferencesService final : public ServiceBase, public IPreferencesService {
public:
    // Loads "Norix/PreferencesSettings"; works on the running engine's store.
    PreferencesService();
    explicit PreferencesService(engine::PrefsStore& store);

    bool HasKey(std::string_view key) override;

    void SaveInt(std::string_view key, int value) override;
    void SaveFloat(std::string_view key, float value) override;
    void SaveString(std::string_view key, std::string_view value) override;
    void SaveBool(std::string_view key, bool value) override;

    int LoadInt(std::string_view key, int defaultValue) override;
    float LoadFloat(std::string_view key, float defaultValue) override;
    std::string LoadString(std::string_view key, std::string_view defaultValue) override;
    bool LoadBool(std::string_view key, bool defaultValue) override;

protected:
    void SaveEnumText(std::string_view key, std::string_view storedName) override;
    void SaveJsonText(std::string_view key, std::string_view json) override;
    std::string LoadEnumText(std::string_view key, std::string_view defaultName) override;
    std::string LoadJsonText(std::string_view key, std::string_view defaultJson) override;
    void DebugEnumLoaded(std::string_view key, std::string_view name) override;

private:
    bool IsNullOrEmpty(std::string_view key);
    bool IsDebug() const { return _settings != nullptr && _settings->Debug; }
    // Commits the pending change; the store reports a failed commit itself.
    void Flush();
    void DebugValue(std::string_view what, std::string_view key, std::string_view value);

    const std::string _sourceSettings = "Norix/PreferencesSettings";
    const PreferencesSettings* _settings;
    engine::PrefsStore& _store;
};

}  // namespace norix
