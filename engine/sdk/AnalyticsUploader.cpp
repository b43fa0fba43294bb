#include "engine/sdk/AnalyticsUploader.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/core/Console.h"
#include "engine/sdk/ClickHouseRows.h"
#include "engine/sdk/Gzip.h"
#include "engine/sdk/RetryBackoff.h"

namespace engine::sdk {

namespace {

// A batch stays well below what an endpoint would refuse even when the lines are long.
constexpr std::size_t kMaxBatchBytes = 4u << 20;
// How long the end of a run waits for its last lines to go out.
constexpr std::chrono::milliseconds kLastFlushLimit{2000};

struct Offsets {
    std::uintmax_t sent = 0;
    std::uintmax_t pendingEnd = 0;
};

// "<sent> <end of the batch under way>", or the older "<sent>" alone.
Offsets ReadOffsets(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text;
    std::getline(in, text);
    Offsets offsets;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    const auto sent = std::from_chars(at, end, offsets.sent);
    if (sent.ec != std::errc()) {
        return {};
    }
    if (sent.ptr != end && *sent.ptr == ' ') {
        const auto pending = std::from_chars(sent.ptr + 1, end, offsets.pendingEnd);
        if (pending.ec != std::errc() || offsets.pendingEnd <= offsets.sent) {
            offsets.pendingEnd = 0;
        }
    }
    return offsets;
}

std::chrono::milliseconds ToMilliseconds(double seconds) {
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0));
}

std::string UrlEncoded(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
            u == '-' || u == '_' || u == '.') {
            out += c;
        } else {
            out += fmt::format("%{:02X}", u);
        }
    }
    return out;
}

// The environment's password wins over the file's, so the file can be committed without it.
std::string Password(const AnalyticsConfig& config) {
    const char* fromEnvironment = std::getenv("SORTIE_ANALYTICS_PASSWORD");
    return fromEnvironment != nullptr && fromEnvironment[0] != '\0' ? fromEnvironment
                                                                    : config.password;
}

}  // namespace

std::string AnalyticsUploader::ConfigProblem(const AnalyticsConfig& config) {
    if (config.endpoint.empty()) {
        return "it names no endpoint";
    }
    if (config.kind == "ndjson") {
        return {};
    }
    if (config.kind != "clickhouse") {
        return fmt::format("its kind '{}' is neither 'ndjson' nor 'clickhouse'", config.kind);
    }
    if (!IsPlainTableName(config.table)) {
        return "its table is not a plain [database.]table name";
    }
    return {};
}

AnalyticsUploader::AnalyticsUploader(std::filesystem::path eventsFile,
                                     std::filesystem::path offsetFile, AnalyticsConfig config,
                                     std::string apiKey, AnalyticsUploadTiming timing)
    : _eventsFile(std::move(eventsFile)),
      _offsetFile(std::move(offsetFile)),
      _config(std::move(config)),
      _apiKey(_config.kind == "clickhouse" ? Password(_config) : std::move(apiKey)),
      _timing(std::move(timing)) {
    const Offsets offsets = ReadOffsets(_offsetFile);
    _sentOffset = offsets.sent;
    _pendingEnd = offsets.pendingEnd;
    // Lines left over from an earlier run go out first.
    _requested = true;
    _worker = std::thread([this] { Run(); });
}

AnalyticsUploader::~AnalyticsUploader() {
    {
        // The lines of the run's last moments get one short chance to go out, unless the
        // server is already known to be away; whatever does not make it waits for the next run.
        std::unique_lock lock(_mutex);
        _finishing = true;
        _wake.notify_all();
        _finished.wait_for(lock, kLastFlushLimit, [this] { return _workerDone; });
        _stop = true;
    }
    _wake.notify_all();
    _worker.join();
    for (Waiting& waiting : _waiting) {
        waiting.source.SetResult(false);
        waiting.ticket.Release();
    }
}

void AnalyticsUploader::Nudge() {
    bool full = false;
    {
        std::lock_guard lock(_mutex);
        full = ++_appended >= _config.batchSize;
    }
    if (full) {
        _wake.notify_all();
    }
}

Task<bool> AnalyticsUploader::UploadNow() {
    TaskCompletionSource<bool> source;
    {
        std::lock_guard lock(_mutex);
        _waiting.push_back({source, AwaitedWork::Begin()});
        _requested = true;
    }
    _wake.notify_all();
    return source.GetTask();
}

void AnalyticsUploader::Run() {
    const auto interval =
        ToMilliseconds(_config.intervalSeconds > 0.0 ? _config.intervalSeconds : 30.0);
    RetryBackoff backoff(
        ToMilliseconds(_config.retryBaseSeconds > 0.0 ? _config.retryBaseSeconds : 2.0),
        ToMilliseconds(_config.retryMaxSeconds > 0.0 ? _config.retryMaxSeconds : 300.0),
        _timing.jitterSeed);
    std::chrono::milliseconds retryIn{0};
    for (;;) {
        std::vector<Waiting> waiting;
        {
            std::unique_lock lock(_mutex);
            // While failing, a full batch does not hurry the next attempt: the back-off does.
            _wake.wait_for(lock, _failing ? retryIn : interval, [this] {
                return _stop || _finishing || _requested ||
                       (!_failing && _appended >= _config.batchSize);
            });
            if (_stop) {
                return;
            }
            if (_finishing) {
                lock.unlock();
                if (!_failing) {
                    SendPending();
                }
                lock.lock();
                _workerDone = true;
                _finished.notify_all();
                return;
            }
            waiting.swap(_waiting);
            _requested = false;
            _appended = 0;
        }
        const bool allSent = SendPending();
        if (allSent) {
            backoff.Reset();
        } else if (!_stop) {
            const std::chrono::milliseconds wait = backoff.Next();
            retryIn = _timing.retryWait ? _timing.retryWait(wait) : wait;
        }
        for (Waiting& one : waiting) {
            one.source.SetResult(allSent);  // posts the completion from this thread
            one.ticket.Release();
        }
    }
}

bool AnalyticsUploader::SendPending() {
    // With a batch size of 100, 250 lines go out as 100, 100 and 50; a fourth call finds nothing
    // and ends the loop with true.
    for (;;) {
        if (_stop) {
            return false;
        }
        bool sentSomething = false;
        if (!SendBatch(sentSomething)) {
            return false;
        }
        if (!sentSomething) {
            return true;
        }
    }
}

bool AnalyticsUploader::ReadBatch(std::uintmax_t& from, std::uintmax_t& end, std::string& body,
                                  int& lines) {
    std::ifstream in(_eventsFile, std::ios::binary);
    if (!in) {
        end = from;
        return false;  // nothing recorded yet
    }
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::uintmax_t>(in.tellg());
    if (from > size || _pendingEnd > size) {
        // The file was replaced by a shorter one: everything in it is new.
        from = 0;
        _pendingEnd = 0;
    }
    in.seekg(static_cast<std::streamoff>(from));
    end = from;
    const bool resend = _pendingEnd > from;
    const int batchSize = _config.batchSize > 0 ? _config.batchSize : 100;
    std::string line;
    while (resend ? end < _pendingEnd : (lines < batchSize && body.size() < kMaxBatchBytes)) {
        if (!std::getline(in, line) || in.eof()) {
            break;  // a line still being written has no newline yet
        }
        end = static_cast<std::uintmax_t>(in.tellg());
        if (line.empty()) {
            continue;
        }
        if (_config.kind == "clickhouse") {
            if (!AppendClickHouseRow(line, body)) {
                if (!_badLineReported) {
                    Console::Warning(
                        "Analytics upload skips a recorded line that is not a JSON object");
                    _badLineReported = true;
                }
                continue;
            }
        } else {
            body += line;
            body += '\n';
        }
        ++lines;
    }
    return true;
}

HttpRequest AnalyticsUploader::Request(std::string body) const {
    HttpRequest request;
    if (_config.kind == "clickhouse") {
        // The statement is fixed text around a table name checked to be a plain identifier.
        const std::string statement =
            fmt::format("INSERT INTO {} FORMAT JSONEachRow", _config.table);
        request.url = fmt::format(
            "{}{}query={}&input_format_skip_unknown_fields=1", _config.endpoint,
            _config.endpoint.find('?') == std::string::npos ? '?' : '&', UrlEncoded(statement));
        request.headers = {{"Content-Type", "application/json"},
                           {"X-ClickHouse-User", _config.user},
                           {"X-ClickHouse-Key", _apiKey}};
    } else {
        request.url = _config.endpoint;
        request.headers = {{"Content-Type", "application/x-ndjson"}, {"X-Api-Key", _apiKey}};
    }
    if (_config.gzip) {
        std::string packed;
        if (GzipCompress(body, packed)) {
            request.headers.emplace_back("Content-Encoding", "gzip");
            body = std::move(packed);
        }
    }
    request.body = std::move(body);
    request.timeout = ToMilliseconds(_config.timeoutSeconds > 0.0 ? _config.timeoutSeconds : 10.0);
    request.abort = &_stop;
    return request;
}

bool AnalyticsUploader::SendBatch(bool& sentSomething) {
    std::uintmax_t from = _sentOffset;
    std::uintmax_t end = from;
    std::string body;
    int lines = 0;
    if (!ReadBatch(from, end, body, lines)) {
        return true;
    }
    if (lines == 0) {
        if (end != from) {
            _pendingEnd = 0;
            StoreOffsets(end, 0);  // only blank or unreadable lines
            sentSomething = true;
        }
        return true;
    }
    if (_pendingEnd != end) {
        // Kept before the request goes, so a run killed while it is in flight sends the same
        // lines again, and a receiver that already has them keeps one copy by their ids.
        _pendingEnd = end;
        StoreOffsets(from, end);
    }
    const HttpResponse response = HttpClient::Post(Request(std::move(body)));
    if (!response.Ok()) {
        if (!_failing && !_stop) {
            Console::Warning(fmt::format(
                "Analytics upload failed, unsent lines are kept for the next attempt: {}",
                response.error));
        }
        _failing = true;
        return false;
    }
    if (_failing) {
        Console::Info("Analytics upload works again");
        _failing = false;
    }
    _pendingEnd = 0;
    StoreOffsets(end, 0);
    sentSomething = true;
    return true;
}

void AnalyticsUploader::StoreOffsets(std::uintmax_t sent, std::uintmax_t pendingEnd) {
    _sentOffset = sent;
    // Written beside and renamed over, so a crash never leaves half a number behind.
    std::filesystem::path temporary = _offsetFile;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << sent;
        if (pendingEnd > sent) {
            out << ' ' << pendingEnd;
        }
        out << '\n';
        if (!out.flush()) {
            Console::Error(fmt::format("Analytics cannot store its upload position in '{}'",
                                       temporary.string()));
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, _offsetFile, ec);
    if (ec) {
        Console::Error(fmt::format("Analytics cannot store its upload position in '{}': {}",
                                   _offsetFile.string(), ec.message()));
    }
}

}  // namespace engine::sdk
