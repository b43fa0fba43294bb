#include "engine/core/MainThreadQueue.h"

#include <iostream>
#include <utility>

namespace engine {

MainThreadQueue::~MainThreadQueue() {
    // Dropping a job can post another (an abandoned completion source does), so drop until none
    // are left rather than letting the vector die under a Post.
    for (;;) {
        std::vector<Job> jobs;
        {
            std::lock_guard lock(_mutex);
            jobs.swap(_pending);
        }
        if (jobs.empty()) {
            break;
        }
    }
}

void MainThreadQueue::BindToCurrentThread() {
    _mainThread.store(std::this_thread::get_id(), std::memory_order_release);
}

bool MainThreadQueue::IsMainThread() const {
    return _mainThread.load(std::memory_order_acquire) == std::this_thread::get_id();
}

void MainThreadQueue::Post(Job job) {
    std::lock_guard lock(_mutex);
    _pending.push_back(std::move(job));
}

std::size_t MainThreadQueue::Drain() {
    if (_draining) {
        return 0;
    }
    {
        std::lock_guard lock(_mutex);
        _running.swap(_pending);
    }
    _draining = true;
    // A job may post, drain or destroy things; indices stay valid because nobody else touches
    // _running, and the lock is not held so posting from a job cannot deadlock.
    for (std::size_t i = 0; i < _running.size(); ++i) {
        try {
            _running[i]();
        } catch (...) {
            ReportError(std::current_exception());
        }
    }
    const std::size_t count = _running.size();
    _running.clear();  // keeps its capacity for the next swap
    _draining = false;
    return count;
}

std::size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(_mutex);
    return _pending.size();
}

void MainThreadQueue::SetErrorHandler(ErrorHandler handler) {
    _onError = std::move(handler);
}

void MainThreadQueue::ReportError(std::exception_ptr error) const noexcept {
    if (_onError) {
        _onError(error);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::cerr << "main-thread job failed: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "main-thread job failed with a non-standard exception\n";
    }
}

MainThreadQueue& MainThread::Queue() {
    static MainThreadQueue queue;
    return queue;
}

}  // namespace engine
