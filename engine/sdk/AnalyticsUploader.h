#pragma once
// Sends the analytics sink's recorded lines to the configured endpoint in batches, on a worker
// thread of its own, so a slow or absent server never holds up a frame. How far the file has
// been sent is kept beside it, so lines that could not go out are sent after a restart.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/AwaitedWork.h"
#include "engine/core/Task.h"
#include "engine/core/TaskCompletionSource.h"
#include "engine/sdk/AnalyticsConfig.h"

namespace engine::sdk {

class AnalyticsUploader {
public:
    // `eventsFile` is read from the offset stored in `offsetFile`. The key travels in the
    // request's X-Api-Key header only.
    AnalyticsUploader(std::filesystem::path eventsFile, std::filesystem::path offsetFile,
                      AnalyticsConfig config, std::string apiKey);
    // Stops the worker; a request under way is cut short.
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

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
    void StoreOffset(std::uintmax_t offset);

    const std::filesystem::path _eventsFile;
    const std::filesystem::path _offsetFile;
    const AnalyticsConfig _config;
    const std::string _apiKey;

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
    std::atomic<bool> _stop{false};
    std::atomic<std::uintmax_t> _sentOffset{0};
    bool _failing = false;  // worker only: the last attempt failed
    std::thread _worker;
};

}  // namespace engine::sdk
