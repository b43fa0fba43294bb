#pragma once
// Constants of the framework: resources folders, the names of the build switches of the
// SDK-backed services, and captions used by the authoring tools.

#include <string_view>

#include <glm/vec4.hpp>

namespace norix {

struct NorixConstants {
    static constexpr std::string_view ResourcesPath = "Assets/Resources";
    static constexpr std::string_view NorixPath = "Assets/Resources/Norix";
    static constexpr std::string_view TranslationsPath = "Assets/Resources/Translations";
    static constexpr std::string_view AppMetricaDefineSymbols = "NORIX_APP_METRICA";
    static constexpr std::string_view CasDefineSymbols = "NORIX_CAS";
    static constexpr std::string_view FirebaseAppDefineSymbols = "NORIX_FIREBASE_APP";
    static constexpr std::string_view FirebaseRemoteConfigDefineSymbols =
        "NORIX_FIREBASE_REMOTE_CONFIG";
    static constexpr std::string_view NotificationDefineSymbols = "NORIX_NOTIFICATION";
    static constexpr std::string_view CreateNorixSettingsFileButton = "Create Norix Settings File";
    static constexpr std::string_view ResolveButton = "Resolve";
    static constexpr std::string_view DownloadRemoteLocalizationsButton =
        "Download Remote Localizations";
    static constexpr std::string_view OpenRemoteLocalizationsButton = "Open Remote Localizations";
    // Only the authoring tools read it.
    static constexpr glm::vec4 LogColor{0.55f, 0.8f, 1.0f, 1.0f};
};

}  // namespace norix
