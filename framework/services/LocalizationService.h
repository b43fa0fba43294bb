#pragma once
// The localization service: picks the translation file for the stored (or the device's)
// language, falling back to the default language, keeps its key-to-text table and raises
// OnLocalizationUpdate after each file that loaded, so visible texts refresh themselves.
// A file that cannot be read keeps the table it had.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/core/ServiceBase.h"
#include "framework/persistence/IPreferencesService.h"
#include "framework/services/ILocalizationService.h"
#include "framework/services/LocalizationDictionaryData.h"
#include "framework/services/LocalizationSettings.h"

namespace norix {

class LocalizationService final : public ServiceBase, public ILocalizationService {
public:
    using DeviceLanguageSource = LanguageId (*)();

    // Loads "Norix/LocalizationSettings"; the device language comes from the platform.
    LocalizationService();
    explicit LocalizationService(DeviceLanguageSource deviceLanguage);

    void Inject() override;
    void CheckSettings() override;

    engine::Event<>& OnLocalizationUpdate() override { return _onLocalizationUpdate; }
    LanguageId GetLanguage() override;
    void SetLanguage(LanguageId language) override;
    std::string GetTranslation(std::string_view key) override;
    std::string GetTranslation(std::string_view key, std::span<const FormatArg> args) override;

protected:
    void Init() override;

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };

    // Stores the language whose file is used and answers that file.
    std::string_view ChooseFile(LanguageId language);
    void LoadFile(std::string_view file);
    bool ReadFile(std::string_view file, LocalizationDictionaryData& data,
                  std::string& error) const;
    void SettingsError(std::string_view field);

    const std::string _sourceSettings = "Norix/LocalizationSettings";
    const LocalizationSettings* _settings;
    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> _dictionary;
    engine::Event<> _onLocalizationUpdate;
    IPreferencesService* _preferences = nullptr;
    DeviceLanguageSource _deviceLanguage;
};

}  // namespace norix
