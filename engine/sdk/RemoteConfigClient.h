#pragma once
// The remote-configuration stand-in: fetches one JSON object of values from the configured
// address on a worker thread, keeps it until activation, and lists the active values as text.
// Every task completes on the main thread; a failed fetch fails its task with the reason.

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Task.h"
#include "engine/sdk/DependencyStatus.h"
#include "engine/sdk/RemoteConfigSettings.h"

namespace engine::sdk {

struct RemoteConfigEntry {
    std::string key;
    std::string text;  // strings as they are, numbers and booleans as JSON writes them
};

class RemoteConfigClient {
public:
    // A larger answer is refused whole: the values are a few short texts.
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

    // A relative file:// path is taken from `baseFolder`.
    RemoteConfigClient(RemoteConfigSettings settings, std::filesystem::path baseFolder);
    // Waits for a fetch under way, cutting a network request short.
    ~RemoteConfigClient();
    RemoteConfigClient(const RemoteConfigClient&) = delete;
    RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

    // Available when the configured address can be reached from here (no address needs nothing);
    // Missing for https:// without TLS in the HTTP client, Unknown for another scheme.
    Task<DependencyStatus> CheckAndFixDependencies() const;

    // Fetches unless the last successful fetch is younger than `cacheExpirationSeconds`.
    // Fails with std::runtime_error (the reason) on a bad address, an unreadable file, a
    // network error, a timeout, an answer larger than kMaxBodyBytes (read no further) or one
    // that is not a JSON object; fails at once while
    // another fetch is under way.
    Task<> Fetch(double cacheExpirationSeconds = 0.0);
    // Makes the fetched values the active ones; true when there were fetched values to take.
    Task<bool> Activate();

    // The active values in the order the source lists them.
    const std::vector<RemoteConfigEntry>& AllValues() const;
    std::optional<std::string> GetText(std::string_view key) const;

    const RemoteConfigSettings& Settings() const { return _settings; }

private:
    struct State;

    const RemoteConfigSettings _settings;
    const std::filesystem::path _baseFolder;
    std::shared_ptr<State> _state;
};

}  // namespace engine::sdk
