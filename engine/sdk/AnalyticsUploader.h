#pragma once
// Sends the analytics sink's recorded lines to the configured endpoint in batches, on a worker
// thread of its own, so a slow or absent server never holds up a frame: plain NDJSON, or rows
// for the column store's HTTP interface, gzipped. One request is in flight at a time. A batch
// that failed is sent again byte for byte, after a wait that grows with each failure; how far
// the file has been sent, and where the batch under way ends, are kept beside it, so lines that
// could not go out are sent after a restart and a batch cut off by a crash goes out the same.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/AwaitedWork.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/sdk/AnalyticsConfig.h"
#include "engine/sdk/HttpClient.h"

namespace engine::sdk {

// How the worker waits between failed attempts; tests put their own clock here.
struct AnalyticsUploadTiming {
    std::uint64_t jitterSeed = 0;  // 0: from the system
    // Given the back-off wait, returns the wait the worker really makes (called on the worker).
    std::function<std::chrono::milliseconds(std::chrono::milliseconds)> retryWait;
};

class AnalyticsUploader {
public:
    // `eventsFile` is read from the offset stored in `offsetFile`. The key travels in a request
    // header only (X-Api-Key, or the column store's password header).
    AnalyticsUploader(std::filesystem::path eventsFile, std::filesystem::path offsetFile,
                      AnalyticsConfig config, std::string apiKey,
                      AnalyticsUploadTiming timing = {});
    // Gives the unsent lines up to two seconds to go out (none when the last attempt failed),
    // then stops the worker; a request still under way is cut short.
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    // Empty when the config can be uploaded with, else why not (no secret in it).
    static std::string ConfigProblem(const AnalyticsConfig& config);

    // Tells the worker that a line was appended; a full batch is then sent without waiting for
    // the interval.
    void Nudge();
    // An attempt now. Completes on the main thread: true when every line recorded before the
    // attempt has been sent. Awaited work: a lockstep frame waits for it (the batches sent on
    // their own are not awaited and never hold a frame).
    Task<bool> UploadNow();

    // Bytes of the events file already sent (read by the worker; exact once it is idle).
    std::uintmax_t SentOffset() const { return _sentOffset.load(); }

private:
    void Run();
    bool SendPending();
    bool SendBatch(bool& sentSomething);
    bool ReadBatch(std::uintmax_t& from, std::uintmax_t& end, std::string& body, int& lines);
    HttpRequest Request(std::string body) const;
    void StoreOffsets(std::uintmax_t sent, std::uintmax_t pendingEnd);

    const std::filesystem::path _eventsFile;
    const std::filesystem::path _offsetFile;
    const AnalyticsConfig _config;
    const std::string _apiKey;
    const AnalyticsUploadTiming _timing;

    std::mutex _mutex;
    std::condition_variable _wake;
    // An attempt someone awaits; its ticket holds a lockstep frame until the answer is posted.
    struct Waiting {
        TaskCompletionSource<bool> source;
        AwaitedWork::Ticket ticket;
    };

    std::vector<Waiting> _waiting;  // guarded by _mutex
    int _appended = 0;              // guarded by _mutex
    bool _requested = false;        // guarded by _mutex
    bool _finishing = false;        // guarded by _mutex: the uploader is being destroyed
    bool _workerDone = false;       // guarded by _mutex
    std::condition_variable _finished;
    std::atomic<bool> _stop{false};
    std::atomic<std::uintmax_t> _sentOffset{0};
    std::uintmax_t _pendingEnd = 0;  // worker only: end of the batch under way, 0 for none
    bool _failing = false;           // worker only: the last attempt failed
    bool _badLineReported = false;   // worker only
    std::thread _worker;
};

}  // namespace engine::sdk
