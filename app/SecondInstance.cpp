#include "app/SecondInstance.h"

#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/platform/DeviceLanguage.h"
#include "engine/platform/ErrorBox.h"
#include "engine/runtime/Engine.h"

namespace app {

namespace {

// The box comes before any service is up, so it reads its two texts from the translation file
// itself; English when the player's language has none or the file cannot be read.
std::string Translated(const engine::EngineOptions& options, const std::string& key,
                       const std::string& english) {
    const char* file = engine::DetectDeviceLanguage() == engine::SystemLanguage::Russian
                           ? "Russian.json"
                           : "English.json";
    std::ifstream in(engine::Engine::AssetsDirOf(options) / "Resources" / "Translations" / file);
    const nlohmann::json parsed = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    const nlohmann::json* entries =
        parsed.is_object() && parsed.contains("Localization") ? &parsed["Localization"] : nullptr;
    if (entries == nullptr || !entries->is_array()) {
        return english;
    }
    for (const nlohmann::json& entry : *entries) {
        if (entry.is_object() && entry.value("Key", nlohmann::json()) == key &&
            entry.contains("Value") && entry["Value"].is_string()) {
            return entry["Value"].get<std::string>();
        }
    }
    return english;
}

}  // namespace

int RefuseSecondInstance(const engine::DataFolderInUse& refusal,
                         const engine::EngineOptions& options) {
    std::fprintf(stderr, "sortie: %s\n", refusal.what());
    if (!options.headless) {
        // No run is left to end cleanly: a signal must end the wait on the box as it ends any
        // program, not ask a quit nobody reads.
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
            std::signal(signal, SIG_DFL);
        }
        std::string text = Translated(options, "DataFolderInUseText",
                                      "Another Sortie is already running on the data folder {0}.");
        if (const auto at = text.find("{0}"); at != std::string::npos) {
            text.replace(at, 3, refusal.Folder().string());
        }
        engine::ShowErrorBox(
            Translated(options, "DataFolderInUseTitle", "Sortie is already running"), text);
    }
    return kDataFolderInUseStatus;
}

}  // namespace app
