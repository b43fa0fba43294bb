/*
 * Locates the SDK configuration files, reads them as raw text and reports malformed ones, as the
 * steps behind the header's ReadSdkConfig template.
 */
#include "engine/sdk/SdkConfigFile.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/core/Console.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/IEngine.h"

#ifndef SORTIE_ASSETS_DIR
#define SORTIE_ASSETS_DIR "Assets"
#endif

namespace engine::sdk {

// A running engine's own assets folder wins over the one set at build time, so the same name can
// give different paths before and after the engine starts.
std::filesystem::path SdkConfigPath(std::string_view fileName) {
    const std::filesystem::path assets = IEngine::HasCurrent()
                                             ? IEngine::Current().Options().assetsDir
                                             : std::filesystem::path(SORTIE_ASSETS_DIR);
    return assets / "Sdk" / fileName;
}

namespace detail {

// On failure `text` is left untouched.
bool ReadConfigText(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

void ReportMalformedConfig(const std::filesystem::path& file, std::string_view why) {
    Console::Error(
        fmt::format("SDK configuration '{}' is malformed, using defaults: {}", file.string(), why));
}

}  // namespace detail

}  // namespace engine::sdk
