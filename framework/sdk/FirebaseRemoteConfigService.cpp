/*
 * Turns the SDK's remote values into one JSON text during `InitAsync`: obtain the client, fetch,
 * activate, then `BuildJsonConfig`. An exception from these steps is caught and ends in the same
 * builder with an empty object, so `JsonConfig` gets a value on success and failure alike. Only a
 * service destroyed during a wait skips this, as its members can no longer be written.
 */
#include "framework/sdk/FirebaseRemoteConfigService.h"

#include <fmt/format.h>

#include <exception>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/sdk/RemoteConfigClient.h"
#include "framework/core/ResourcesExtensions.h"
#include "framework/core/Service.h"

namespace norix {

namespace {

const FirebaseRemoteConfigSettings& Defaults() {
    static const FirebaseRemoteConfigSettings defaults;
    return defaults;
}

// A key or value between the quotes of a JSON string: a quote, a backslash or a control
// character would otherwise end the text or make it unreadable. Other bytes stay as they are.
void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    fmt::format_to(std::back_inserter(out), "\\u{:04x}",
                                   static_cast<unsigned>(static_cast<unsigned char>(c)));
                } else {
                    out += c;
                }
        }
    }
}

}  // namespace

FirebaseRemoteConfigService::FirebaseRemoteConfigService()
    : FirebaseRemoteConfigService(&RunningRemoteConfig) {}

// `_sourceSettings` is declared before `_settings` in the class, so the path is already built when
// the load reads it; swapping the two members would break this.
FirebaseRemoteConfigService::FirebaseRemoteConfigService(RemoteConfigSource source)
    : _settings(ResourcesExtensions::LoadResources<FirebaseRemoteConfigSettings>(_sourceSettings)),
      _source(std::move(source)) {
    if (_settings == nullptr) {
        _settings = &Defaults();
    }
}

engine::Task<> FirebaseRemoteConfigService::InitAsync() {
    const std::shared_ptr<const bool> alive = AliveToken();
    std::string failure;
    try {
        // Inside the guard: without the SDK's client the game still starts, on its defaults.
        _instance = &_source();
        Debug("Load remote config", _settings->Debug);
        co_await _instance->Fetch(0.0);
        if (!*alive) {
            co_return;
        }
        Debug("Activate remote config", _settings->Debug);
        co_await _instance->Activate();
        if (!*alive) {
            co_return;
        }
        BuildJsonConfig(false);
        co_return;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown error";
    }
    if (!*alive) {
        co_return;
    }
    Error("Failed to fetch remote config: " + failure);
    BuildJsonConfig(true);
}

// `_instance` is already set when the fetch or activation fails, so `isEmpty`, not the pointer, is
// what keeps values out of the text after such a failure.
void FirebaseRemoteConfigService::BuildJsonConfig(bool isEmpty) {
    std::string text = "{";
    if (!isEmpty && _instance != nullptr) {
        for (const engine::sdk::RemoteConfigEntry& entry : _instance->AllValues()) {
            text += '"';
            AppendEscaped(text, entry.key);
            text += "\":\"";
            AppendEscaped(text, entry.text);
            text += "\",";
        }
        // Each entry leaves a comma behind: a=1 gives {"a":"1", and the last comma goes here. With
        // no entries the text is just "{", which must stay.
        if (text.size() > 1) {
            text.pop_back();
        }
    }
    text += '}';
    if (_settings->Debug) {
        Debug("Remote config built '" + text + "'");
    }
    // Moved last, as the debug line above still reads the text.
    _jsonConfig = std::move(text);
}

}  // namespace norix
