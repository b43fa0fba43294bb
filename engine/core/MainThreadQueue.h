#pragma once
// Work that must run on the main thread, posted from any thread and run by the player loop once
// per frame. Task completions from worker threads (HTTP fetches, file loads) come back this way.

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    using Job = std::function<void()>;
    using ErrorHandler = std::function<void(std::exception_ptr)>;

    MainThreadQueue() = default;
    ~MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Makes the calling thread the main thread; done once at engine start.
    void BindToCurrentThread();
    // False on every thread until some thread is bound.
    bool IsMainThread() const;

    // Any thread.
    void Post(Job job);
    // Main thread: runs the jobs posted before the call, in posting order. Jobs posted while it
    // runs wait for the next drain; a drain from inside a job does nothing. Returns jobs run.
    std::size_t Drain();
    std::size_t PendingCount() const;

    // Receives what a job throws; the drain goes on with the next job. Default: stderr. The
    // handler must not throw.
    void SetErrorHandler(ErrorHandler handler);
    void ReportError(std::exception_ptr error) const noexcept;

private:
    mutable std::mutex _mutex;
    std::vector<Job> _pending;  // guarded by _mutex
    std::vector<Job> _running;  // main thread only; swapped with _pending to keep both buffers
    std::atomic<std::thread::id> _mainThread{};
    bool _draining = false;
    ErrorHandler _onError;
};

// The process's one queue, as the player loop and the task types use it.
class MainThread {
public:
    static MainThreadQueue& Queue();
    static void BindToCurrentThread() { Queue().BindToCurrentThread(); }
    static bool IsMainThread() { return Queue().IsMainThread(); }
    static void Post(MainThreadQueue::Job job) { Queue().Post(std::move(job)); }
    static std::size_t Drain() { return Queue().Drain(); }
};

}  // namespace engine
