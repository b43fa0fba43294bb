#include "engine/sdk/AnalyticsUploader.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Console.h"
#include "engine/sdk/HttpClient.h"

namespace engine::sdk {

namespace {

// A batch stays well below what an endpoint would refuse even when the lines are long.
constexpr std::size_t kMaxBatchBytes = 4u << 20;

std::uintmax_t ReadOffset(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text;
    std::getline(in, text);
    std::uintmax_t offset = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), offset);
    return ec == std::errc() ? offset : 0;
}

std::chrono::milliseconds ToMilliseconds(double seconds) {
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0));
}

}  // namespace

AnalyticsUploader::AnalyticsUploader(std::filesystem::path eventsFile,
                                     std::filesystem::path offsetFile, AnalyticsConfig config,
                                     std::string apiKey)
    : _eventsFile(std::move(eventsFile)),
      _offsetFile(std::move(offsetFile)),
      _config(std::move(config)),
      _apiKey(std::move(apiKey)) {
    _sentOffset = ReadOffset(_offsetFile);
    // Lines left over from an earlier run go out first.
    _requested = true;
    _worker = std::thread([this] { Run(); });
}

AnalyticsUploader::~AnalyticsUploader() {
    {
        std::lock_guard lock(_mutex);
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
    for (;;) {
        std::vector<Waiting> waiting;
        {
            std::unique_lock lock(_mutex);
            _wake.wait_for(lock, interval, [this] {
                return _stop || _requested || _appended >= _config.batchSize;
            });
            if (_stop) {
                return;
            }
            waiting.swap(_waiting);
            _requested = false;
            _appended = 0;
        }
        const bool allSent = SendPending();
        for (Waiting& one : waiting) {
            one.source.SetResult(allSent);  // posts the completion from this thread
            one.ticket.Release();
        }
    }
}

bool AnalyticsUploader::SendPending() {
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

bool AnalyticsUploader::SendBatch(bool& sentSomething) {
    std::ifstream in(_eventsFile, std::ios::binary);
    if (!in) {
        return true;  // nothing recorded yet
    }
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::uintmax_t>(in.tellg());
    std::uintmax_t offset = _sentOffset;
    if (offset > size) {
        // The file was replaced by a shorter one: everything in it is new.
        offset = 0;
    }
    in.seekg(static_cast<std::streamoff>(offset));
    std::string body;
    std::string line;
    int lines = 0;
    const int batchSize = _config.batchSize > 0 ? _config.batchSize : 100;
    while (lines < batchSize && body.size() < kMaxBatchBytes && std::getline(in, line)) {
        if (in.eof()) {
            break;  // a line still being written has no newline yet
        }
        if (!line.empty()) {
            body += line;
            body += '\n';
            ++lines;
        }
        offset = static_cast<std::uintmax_t>(in.tellg());
    }
    if (lines == 0) {
        if (offset != _sentOffset) {
            StoreOffset(offset);  // only blank lines
        }
        return true;
    }
    HttpRequest request;
    request.url = _config.endpoint;
    request.body = std::move(body);
    request.headers = {{"Content-Type", "application/x-ndjson"}, {"X-Api-Key", _apiKey}};
    request.timeout = ToMilliseconds(_config.timeoutSeconds > 0.0 ? _config.timeoutSeconds : 10.0);
    request.abort = &_stop;
    const HttpResponse response = HttpClient::Post(request);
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
    StoreOffset(offset);
    sentSomething = true;
    return true;
}

void AnalyticsUploader::StoreOffset(std::uintmax_t offset) {
    _sentOffset = offset;
    // Written beside and renamed over, so a crash never leaves half a number behind.
    std::filesystem::path temporary = _offsetFile;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << offset << '\n';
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
