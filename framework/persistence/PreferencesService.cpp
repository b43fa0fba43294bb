/*
 * Reads and writes typed values in the engine's key-value store, with one path for explicit saves
 * and first-time defaults. A save checks the key, sets the value, then calls Flush; a load that
 * misses its key runs that same save inside SaveDefault and then reads the store back. The flag
 * _storingDefault tells Flush which case it is in, and _commitPosted records that a commit is
 * still owed. The flags have no lock, and postponed commits run from the main-thread queue.
 */
#include "framework/persistence/PreferencesService.h"

#include <memory>

#include "engine/core/MainThreadQueue.h"
#include "engine/runtime/Engine.h"
#include "framework/core/ResourcesExtensions.h"
#include "framework/core/Service.h"

namespace norix {

PreferencesService::PreferencesService() : PreferencesService(engine::Engine::Current().Prefs()) {}

// _sourceSettings must stay declared before _settings, since members are initialised in
// declaration order and the load reads it. A null result leaves debug output off.
PreferencesService::PreferencesService(engine::PrefsStore& store)
    : _settings(ResourcesExtensions::LoadResources<PreferencesSettings>(_sourceSettings)),
      _store(store) {}

bool PreferencesService::HasKey(std::string_view key) {
    const bool found = _store.HasKey(key);
    if (IsDebug()) {
        Debug("Prefs key '" + std::string(key) + (found ? "' found" : "' not found"));
    }
    return found;
}

// Save methods call this before they touch the store, so an empty key is logged and writes
// nothing.
bool PreferencesService::IsNullOrEmpty(std::string_view key) {
    if (key.empty()) {
        Error("Save key cannot be null or empty");
        return true;
    }
    return false;
}

PreferencesService::~PreferencesService() {
    // The posted task cannot do this any more: once _self is gone its weak pointer no longer
    // locks.
    if (_commitPosted) {
        _store.Save();
    }
}

// With three missing keys in one frame, the first load posts a task, the next two return early,
// and one commit covers all three.
void PreferencesService::Flush() {
    if (!_storingDefault) {
        _commitPosted = false;  // this commit takes the waiting defaults along
        _store.Save();
        return;
    }
    if (_commitPosted) {
        return;
    }
    _commitPosted = true;
    // The task may outlive the service, so it holds only a weak reference to _self.
    engine::MainThread::Post([weak = std::weak_ptr<PreferencesService*>(_self)] {
        const auto self = weak.lock();
        // An explicit save may have committed meanwhile and cleared the flag; the task then does
        // nothing. If a later default set it again, the first task to run commits and the second
        // finds it cleared.
        if (self && (*self)->_commitPosted) {
            (*self)->_commitPosted = false;
            (*self)->_store.Save();
        }
    });
}

void PreferencesService::DebugValue(std::string_view what, std::string_view key,
                                    std::string_view value) {
    Debug(std::string(what) + " prefs. Key '" + std::string(key) + "', value '" +
          std::string(value) + "'");
}

void PreferencesService::SaveInt(std::string_view key, int value) {
    if (IsNullOrEmpty(key)) {
        return;
    }
    _store.SetInt(key, value);
    Flush();
    if (IsDebug()) {
        DebugValue("Save int", key, StringExtensions::ToText(value));
    }
}

void PreferencesService::SaveFloat(std::string_view key, float value) {
    if (IsNullOrEmpty(key)) {
        return;
    }
    _store.SetFloat(key, value);
    Flush();
    if (IsDebug()) {
        DebugValue("Save float", key, StringExtensions::ToText(value));
    }
}

void PreferencesService::SaveString(std::string_view key, std::string_view value) {
    if (IsNullOrEmpty(key)) {
        return;
    }
    _store.SetString(key, value);
    Flush();
    if (IsDebug()) {
        DebugValue("Save string", key, value);
    }
}

void PreferencesService::SaveBool(std::string_view key, bool value) {
    if (IsNullOrEmpty(key)) {
        return;
    }
    // Shares integer storage with SaveInt, so LoadInt on this key gives 1 or 0.
    _store.SetInt(key, value ? 1 : 0);
    Flush();
    if (IsDebug()) {
        DebugValue("Save bool", key, StringExtensions::ToText(value));
    }
}

void PreferencesService::SaveEnumText(std::string_view key, std::string_view storedName) {
    if (IsNullOrEmpty(key)) {
        return;
    }
    _store.SetString(key, storedName);
    Flush();
    if (IsDebug()) {
        DebugValue("Save enum", key, storedName);
    }
}

void PreferencesService::SaveJsonText(std::string_view key, std::string_view json) {
    if (IsNullOrEmpty(key)) {
        return;
    }
    _store.SetString(key, json);
    Flush();
    if (IsDebug()) {
        DebugValue("Save json", key, json);
    }
}

int PreferencesService::LoadInt(std::string_view key, int defaultValue) {
    if (!HasKey(key)) {
        // The lambda captures by reference, which works because SaveDefault runs it before
        // returning.
        SaveDefault([&] { SaveInt(key, defaultValue); });
    }
    // Reads back a default that may not be committed yet, so the store must answer from pending
    // writes.
    const int value = _store.GetInt(key);
    if (IsDebug()) {
        DebugValue("Load int", key, StringExtensions::ToText(value));
    }
    return value;
}

float PreferencesService::LoadFloat(std::string_view key, float defaultValue) {
    if (!HasKey(key)) {
        SaveDefault([&] { SaveFloat(key, defaultValue); });
    }
    const float value = _store.GetFloat(key);
    if (IsDebug()) {
        DebugValue("Load float", key, StringExtensions::ToText(value));
    }
    return value;
}

std::string PreferencesService::LoadString(std::string_view key, std::string_view defaultValue) {
    if (!HasKey(key)) {
        SaveDefault([&] { SaveString(key, defaultValue); });
    }
    std::string value = _store.GetString(key);
    if (IsDebug()) {
        DebugValue("Load string", key, value);
    }
    return value;
}

bool PreferencesService::LoadBool(std::string_view key, bool defaultValue) {
    if (!HasKey(key)) {
        SaveDefault([&] { SaveBool(key, defaultValue); });
    }
    // Only 1 counts as true; a stored 2 or -1 loads as false.
    const bool value = _store.GetInt(key) == 1;
    if (IsDebug()) {
        DebugValue("Load bool", key, StringExtensions::ToText(value));
    }
    return value;
}

// Logs no value itself: LoadEnum first turns the text into a member, then reports the result
// through DebugEnumLoaded, which may be the default rather than the stored text.
std::string PreferencesService::LoadEnumText(std::string_view key, std::string_view defaultName) {
    if (!HasKey(key)) {
        SaveDefault([&] { SaveEnumText(key, defaultName); });
    }
    return _store.GetString(key);
}

void PreferencesService::DebugEnumLoaded(std::string_view key, std::string_view name) {
    if (IsDebug()) {
        DebugValue("Load enum", key, name);
    }
}

std::string PreferencesService::LoadJsonText(std::string_view key, std::string_view defaultJson) {
    if (!HasKey(key)) {
        SaveDefault([&] { SaveJsonText(key, defaultJson); });
    }
    // Returned unparsed; TryLoadJson decides whether it is readable.
    std::string json = _store.GetString(key);
    if (IsDebug()) {
        DebugValue("Load json", key, json);
    }
    return json;
}

}  // namespace norix
