#pragma once
// The preferences service over the engine's SQLite store: writes each save in its storage form
// and commits it at once, and with its debug switch on says what it saved and loaded. Defaults
// stored by first loads are committed together at the end of the frame (or with the next save),
// so a first start's dozen missing keys cost one durable commit, not one each.

#include <memory>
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
    // Commits defaults still waiting for the end of the frame.
    ~PreferencesService() override;
    PreferencesService(const PreferencesService&) = delete;
    PreferencesService& operator=(const PreferencesService&) = delete;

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
    // Commits the pending change; the store reports a failed commit itself. While a load stores
    // its default, only asks for a commit at the end of the frame.
    void Flush();
    // Runs a load's save of its default.
    template <class TSave>
    void SaveDefault(TSave save) {
        _storingDefault = true;
        save();
        _storingDefault = false;
    }
    void DebugValue(std::string_view what, std::string_view key, std::string_view value);

    const std::string _sourceSettings = "Norix/PreferencesSettings";
    const PreferencesSettings* _settings;
    engine::PrefsStore& _store;
    bool _storingDefault = false;
    bool _commitPosted = false;  // a commit of stored defaults waits in the main-thread queue
    std::shared_ptr<PreferencesService*> _self = std::make_shared<PreferencesService*>(this);
};

}  // namespace norix
