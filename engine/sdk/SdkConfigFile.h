#pragma once
// The stand-ins' own configuration files, Assets/Sdk/<name>.json, read into reflected records.
// A missing file leaves the defaults quietly; a malformed one leaves them after one error line.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace engine::sdk {

// The file in the running engine's Assets/Sdk folder (the build's Assets when no engine runs).
std::filesystem::path SdkConfigPath(std::string_view fileName);

namespace detail {
// The file's text; false when it does not exist or cannot be read.
bool ReadConfigText(const std::filesystem::path& file, std::string& text);
void ReportMalformedConfig(const std::filesystem::path& file, std::string_view why);
}  // namespace detail

template <class T>
T ReadSdkConfig(const std::filesystem::path& file) {
    T config{};
    std::string text;
    if (!detail::ReadConfigText(file, text)) {
        return config;
    }
    std::string error;
    T read{};
    if (!FromJsonText(text, read, &error)) {
        detail::ReportMalformedConfig(file, error);
        return config;
    }
    return read;
}

}  // namespace engine::sdk
