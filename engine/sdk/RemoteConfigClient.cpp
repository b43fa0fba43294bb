/*
 * Fetches a JSON object of settings from a file or web address and serves its values as text.
 * Fetch starts a worker thread that reads and parses using its own copies of the settings, then
 * posts the outcome back, where the shared state is updated and the task settled. Fetched values
 * stay apart from the active ones until Activate moves them over, so lookups don't change in the
 * middle of a session.
 */
#include "engine/sdk/RemoteConfigClient.h"

#include <fmt/format.h>

#include <chrono>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/AwaitedWork.h"
#include "engine/core/Json.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/sdk/HttpClient.h"

namespace engine::sdk {

namespace {

using Clock = std::chrono::steady_clock;

struct FetchOutcome {
    std::vector<RemoteConfigEntry> values;
    std::string error;  // empty on success
};

// Text comes without quotes and null becomes empty; anything else is written as compact JSON, so
// true gives "true" and a nested object gives its JSON text.
std::string TextOf(const nlohmann::ordered_json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_null()) {
        return {};
    }
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// substr stops at the end of a shorter text, which then simply compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The nesting check has to come before the parse and the write-back. An empty object is a success
// with no values.
FetchOutcome Parse(const std::string& body, std::string_view where) {
    FetchOutcome outcome;
    // Writing a value back as text recurses once a level, on the fetch thread's small stack.
    if (engine::detail::NestingDepth(body) > engine::detail::kMostJsonNesting) {
        outcome.error = fmt::format("the remote configuration from {} nests deeper than {} levels",
                                    where, engine::detail::kMostJsonNesting);
        return outcome;
    }
    const auto parsed = nlohmann::ordered_json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        outcome.error = fmt::format("the remote configuration from {} is not a JSON object", where);
        return outcome;
    }
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        outcome.values.push_back({it.key(), TextOf(it.value())});
    }
    return outcome;
}

std::string TooLarge(std::string_view where) {
    return fmt::format("the remote configuration from {} is larger than {} KiB", where,
                       RemoteConfigClient::kMaxBodyBytes / 1024);
}

FetchOutcome FetchFile(std::string_view path, const std::filesystem::path& baseFolder) {
    std::filesystem::path file(path);
    if (file.is_relative()) {
        file = baseFolder / file;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {{}, fmt::format("cannot read the remote configuration file '{}'", file.string())};
    }
    // One byte past the limit tells a file at the limit from a larger one.
    std::string text(RemoteConfigClient::kMaxBodyBytes + 1, '\0');
    // A file shorter than the buffer sets the stream's fail bit, so the byte count, not the stream
    // state, tells what was read.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    const std::string where = fmt::format("'{}'", file.string());
    if (text.size() > RemoteConfigClient::kMaxBodyBytes) {
        return {{}, TooLarge(where)};
    }
    return Parse(text, where);
}

FetchOutcome FetchHttp(const RemoteConfigSettings& settings, const std::atomic<bool>& abort) {
    HttpRequest request;
    request.url = settings.address;
    // Zero or negative timeouts become 5 seconds; 2.5 gives 2500 ms.
    request.timeout = std::chrono::milliseconds(static_cast<long long>(
        (settings.timeoutSeconds > 0.0 ? settings.timeoutSeconds : 5.0) * 1000.0));
    request.abort = &abort;
    request.headers = {{"Accept", "application/json"}};
    request.maxBodyBytes = RemoteConfigClient::kMaxBodyBytes;
    const HttpResponse response = HttpClient::Get(request);
    // Tested before Ok(), which is false here too, so that the message names the size limit
    // instead of curl's general error.
    if (response.bodyTooLarge) {
        return {{}, TooLarge("the server")};
    }
    if (!response.Ok()) {
        // The address itself stays out of the message: it may carry an access token.
        return {{},
                fmt::format("the remote configuration could not be fetched: {}", response.error)};
    }
    return Parse(response.body, "the server");
}

FetchOutcome FetchFrom(const RemoteConfigSettings& settings,
                       const std::filesystem::path& baseFolder, const std::atomic<bool>& abort) {
    const std::string_view address = settings.address;
    if (StartsWith(address, "file://")) {
        return FetchFile(address.substr(7), baseFolder);
    }
    if (StartsWith(address, "http://") || StartsWith(address, "https://")) {
        return FetchHttp(settings, abort);
    }
    if (address.empty()) {
        return {{}, "no remote configuration address is configured"};
    }
    return {{}, "the remote configuration address is neither file:// nor http(s)://"};
}

}  // namespace

// Held by shared_ptr so that posted work can tell through a weak_ptr whether the client still
// exists. The worker itself touches none of these fields except the abort flag, which it shares.
struct RemoteConfigClient::State {
    std::vector<RemoteConfigEntry> fetched;
    // Kept apart from the list's size because a fetched empty object is still a result, and
    // activating it clears the active values.
    bool hasFetched = false;
    std::vector<RemoteConfigEntry> active;
    std::optional<Clock::time_point> lastFetch;
    bool inFlight = false;
    std::shared_ptr<std::atomic<bool>> abort = std::make_shared<std::atomic<bool>>(false);
    std::thread worker;
};

RemoteConfigClient::RemoteConfigClient(RemoteConfigSettings settings,
                                       std::filesystem::path baseFolder)
    : _settings(std::move(settings)),
      _baseFolder(std::move(baseFolder)),
      _state(std::make_shared<State>()) {}

// The flag must be raised before the join, or the join could last the whole request timeout. A
// file read doesn't look at the flag and runs to its end. The join itself is needed because
// destroying a joinable std::thread terminates the program.
RemoteConfigClient::~RemoteConfigClient() {
    _state->abort->store(true);
    if (_state->worker.joinable()) {
        _state->worker.join();
    }
}

Task<DependencyStatus> RemoteConfigClient::CheckAndFixDependencies() const {
    // What the configured address needs: files and plain HTTP always work; HTTPS needs a TLS
    // library in the HTTP client; anything else cannot be reached at all.
    const std::string_view address = _settings.address;
    if (address.empty() || StartsWith(address, "file://") || StartsWith(address, "http://")) {
        return FromResult(DependencyStatus::Available);
    }
    if (StartsWith(address, "https://")) {
        return FromResult(HttpClient::SupportsHttps() ? DependencyStatus::Available
                                                      : DependencyStatus::Missing);
    }
    return FromResult(DependencyStatus::Unknown);
}

Task<> RemoteConfigClient::Fetch(double cacheExpirationSeconds) {
    State& state = *_state;
    if (state.inFlight) {
        return FromException(std::make_exception_ptr(
            std::runtime_error("a remote configuration fetch is already under way")));
    }
    // Only successful fetches set lastFetch, so a failure never delays the next try. With 3600
    // seconds and a success 10 minutes ago, the task completes without fetching; with 0 it always
    // fetches. The steady clock ignores changes to the system time.
    if (state.lastFetch && cacheExpirationSeconds > 0.0 &&
        Clock::now() - *state.lastFetch < std::chrono::duration<double>(cacheExpirationSeconds)) {
        return CompletedTask();
    }
    // Assigning over a joinable std::thread would terminate the program, so the finished one is
    // joined first.
    if (state.worker.joinable()) {
        state.worker.join();  // the previous fetch has delivered; its thread is ending
    }
    state.inFlight = true;
    TaskCompletionSource<> source;
    std::weak_ptr<State> weak = _state;
    // The boot awaits the fetch: a lockstep headless frame waits for it (bounded by the
    // request's timeout) instead of racing on.
    state.worker =
        std::thread([settings = _settings, base = _baseFolder, abort = state.abort,
                     weak = std::move(weak), source, ticket = AwaitedWork::Begin()]() mutable {
            FetchOutcome outcome = FetchFrom(settings, base, *abort);
            // May run after the client is gone: the state is then left alone, but the task is
            // still settled for whoever awaits it.
            ticket.Post([weak, source, outcome = std::move(outcome)]() mutable {
                if (auto alive = weak.lock()) {
                    // The state is updated before the task is settled, so code resuming from it
                    // can call Activate or Fetch straight away. A failure keeps values fetched
                    // earlier.
                    alive->inFlight = false;
                    if (outcome.error.empty()) {
                        alive->fetched = std::move(outcome.values);
                        alive->hasFetched = true;
                        alive->lastFetch = Clock::now();
                    }
                }
                if (outcome.error.empty()) {
                    source.SetResult();
                } else {
                    source.SetException(std::make_exception_ptr(std::runtime_error(outcome.error)));
                }
            });
        });
    return source.GetTask();
}

Task<bool> RemoteConfigClient::Activate() {
    State& state = *_state;
    if (!state.hasFetched) {
        return FromResult(false);
    }
    state.active = std::move(state.fetched);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    state.fetched.clear();
    state.hasFetched = false;
    return FromResult(true);
}

// The reference follows the live list: the next successful Activate replaces the entries behind
// it.
const std::vector<RemoteConfigEntry>& RemoteConfigClient::AllValues() const {
    return _state->active;
}

// A key whose value was null gives an empty text, while an unknown key gives nullopt.
std::optional<std::string> RemoteConfigClient::GetText(std::string_view key) const {
    for (const RemoteConfigEntry& entry : _state->active) {
        if (entry.key == key) {
            return entry.text;
        }
    }
    return std::nullopt;
}

}  // namespace engine::sdk
