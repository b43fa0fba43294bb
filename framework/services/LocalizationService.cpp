/*
 * Turns a language into a translation file and serves lookups from the table read out of it. Both
 * start-up and a language switch take one path: choose the file, store the language it belongs to,
 * read and parse the file, rebuild the table, then raise the update event. Parsing goes into a
 * local object first, so the live table is touched only once the whole file has been read.
 * Preferences arrive through Inject, which has to run before Init for a stored language to count
 * at start-up.
 */
#include "framework/services/LocalizationService.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/scene/Resources.h"
#include "framework/core/NorixConstants.h"
#include "framework/core/ResourcesExtensions.h"
#include "framework/core/Service.h"
#include "framework/services/CompositeFormat.h"

namespace norix {

namespace {

// Without its asset the service still answers lookups (with quoted keys).
const LocalizationSettings& Defaults() {
    // One instance for the whole run, so the pointer the service keeps to it stays valid.
    static const LocalizationSettings defaults;
    return defaults;
}

LanguageId PlatformLanguage() {
    return engine::DetectDeviceLanguage();
}

std::string Quoted(std::string_view key) {
    std::string quoted;
    // Room for the key and its two quotes, so the appends need no further growth.
    quoted.reserve(key.size() + 2);
    quoted += '\'';
    quoted += key;
    quoted += '\'';
    return quoted;
}

// The file as it is on disk: --assets may point elsewhere than the shipped folder.
std::string ShownPath(std::string_view file) {
    if (engine::Resources::HasCurrent()) {
        return (engine::Resources::Current().Root() / (std::string(file) + ".json")).string();
    }
    return std::string(NorixConstants::ResourcesPath) + "/" + std::string(file) + ".json";
}

}  // namespace

LocalizationService::LocalizationService() : LocalizationService(&PlatformLanguage) {}

// Loading needs _sourceSettings already built, which holds because the class declares it ahead of
// _settings. After the body _settings is never null.
LocalizationService::LocalizationService(DeviceLanguageSource deviceLanguage)
    : _settings(ResourcesExtensions::LoadResources<LocalizationSettings>(_sourceSettings)),
      _deviceLanguage(deviceLanguage) {
    if (_settings == nullptr) {
        _settings = &Defaults();
    }
}

void LocalizationService::Inject() {
    _preferences = GetService<IPreferencesService>();
}

void LocalizationService::SettingsError(std::string_view field) {
    Error(fmt::format("'{}' cannot be null or empty. Correct the settings file '{}'", field,
                      _sourceSettings));
}

void LocalizationService::CheckSettings() {
    if (_settings->PrefsKey.empty()) {
        SettingsError("PrefsKey");
    }
    if (_settings->DefaultTextAsset.empty()) {
        SettingsError("DefaultTextAsset");
    }
}

void LocalizationService::Init() {
    LoadFile(ChooseFile(GetLanguage()));
}

// The device's language is the fallback handed to the preferences, and the whole answer when there
// are none.
LanguageId LocalizationService::GetLanguage() {
    const LanguageId device = _deviceLanguage();
    if (_preferences == nullptr) {
        return device;
    }
    return _preferences->LoadEnum(_settings->PrefsKey, device);
}

void LocalizationService::SetLanguage(LanguageId language) {
    LoadFile(ChooseFile(language));
}

// Starts from the default pair and replaces both parts together, so the stored language always
// matches the returned file. If Russian is asked for and has no entry, the default language is
// stored and its file returned. The view refers to a string inside the settings.
std::string_view LocalizationService::ChooseFile(LanguageId language) {
    LanguageId chosen = _settings->DefaultSystemLanguage;
    std::string_view file = _settings->DefaultTextAsset;
    for (const TranslationsData& entry : _settings->TranslationsData) {
        if (entry.SystemLanguage == language) {
            // An entry without a file counts as no entry: the default takes over.
            if (!entry.TextAsset.empty()) {
                chosen = entry.SystemLanguage;
                file = entry.TextAsset;
            }
            // The first entry for the language decides, even when its file is empty; later
            // duplicates are not looked at.
            break;
        }
    }
    if (_preferences != nullptr) {
        _preferences->SaveEnum(_settings->PrefsKey, chosen);
    }
    return file;
}

bool LocalizationService::ReadFile(std::string_view file, LocalizationDictionaryData& data,
                                   std::string& error) const {
    if (file.empty()) {
        error = "Translation file not assigned";
        return false;
    }
    if (!engine::Resources::HasCurrent()) {
        error = "No resources folder to read '" + ShownPath(file) + "' from";
        return false;
    }
    // The extension is appended rather than replaced, so a dot in the name survives: "texts.v2"
    // becomes "texts.v2.json".
    const std::filesystem::path path =
        engine::Resources::Current().Root() / (std::string(file) + ".json");
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        error = "Translation file '" + ShownPath(file) + "' not found";
        return false;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    std::string why;
    if (!engine::FromJsonText(text.str(), data, &why)) {
        error = "Translation file '" + ShownPath(file) + "' cannot be read: " + why;
        return false;
    }
    return true;
}

// A failed read returns before the clear, leaving the table as it was and raising no event.
void LocalizationService::LoadFile(std::string_view file) {
    LocalizationDictionaryData data;
    std::string error;
    if (!ReadFile(file, data, error)) {
        Error(error);
        return;
    }
    _dictionary.clear();
    for (LocalizationData& entry : data.Localization) {
        // The key is copied, not moved, because the error message below still needs it. On a
        // repeat try_emplace keeps the first value.
        const auto [it, added] = _dictionary.try_emplace(entry.Key, std::move(entry.Value));
        if (!added) {
            // Entries before the repeat stay usable; the labels are not refreshed.
            Error("An item with the same key has already been added. Key: " + entry.Key);
            return;
        }
    }
    // Raised only once the table is full, so handlers that ask for translations get the new texts.
    _onLocalizationUpdate.Raise();
    if (_settings->Debug) {
        // Logs the bare name: "Texts/en" shows as "en".
        Debug("Load localization '" + std::filesystem::path(file).stem().string() + "'");
    }
}

// Placeholders in the text are returned as written here; only the overload with arguments fills
// them. The table's transparent hash lets the view be looked up without building a string.
std::string LocalizationService::GetTranslation(std::string_view key) {
    const auto it = _dictionary.find(key);
    return it != _dictionary.end() ? it->second : Quoted(key);
}

std::string LocalizationService::GetTranslation(std::string_view key,
                                                std::span<const FormatArg> args) {
    const auto it = _dictionary.find(key);
    return it != _dictionary.end() ? CompositeFormat::Format(it->second, args) : Quoted(key);
}

}  // namespace norix
