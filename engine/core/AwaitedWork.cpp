/*
 * Keeps one process-wide count of work in flight and lets a thread sleep until it reaches zero.
 * Begin raises the count and returns a held ticket; releasing, posting through, overwriting or
 * destroying that ticket lowers it once. The counter's mutex guards each read and change, and the
 * release that reaches zero wakes the waiters.
 */
#include "engine/core/AwaitedWork.h"

#include <condition_variable>
#include <mutex>
#include <utility>

namespace engine {

namespace {

struct Counter {
    std::mutex mutex;
    std::condition_variable none;
    std::size_t outstanding = 0;  // guarded by mutex
};

Counter& TheCounter() {
    static Counter counter;
    return counter;
}

}  // namespace

AwaitedWork::Ticket& AwaitedWork::Ticket::operator=(Ticket&& other) noexcept {
    if (this != &other) {
        Release();
        _held = std::exchange(other._held, false);
    }
    return *this;
}

void AwaitedWork::Ticket::Post(MainThreadQueue::Job job) {
    // Must come before Release: a waiter woken at zero has to find the job already queued.
    MainThread::Post(std::move(job));
    Release();
}

void AwaitedWork::Ticket::Release() {
    // Makes a second Release, or one on a moved-from ticket, do nothing.
    if (!std::exchange(_held, false)) {
        return;
    }
    Counter& counter = TheCounter();
    bool none = false;
    {
        std::lock_guard lock(counter.mutex);
        none = --counter.outstanding == 0;
    }
    if (none) {
        counter.none.notify_all();
    }
}

AwaitedWork::Ticket AwaitedWork::Begin() {
    Counter& counter = TheCounter();
    std::lock_guard lock(counter.mutex);
    ++counter.outstanding;
    return Ticket(true);
}

std::size_t AwaitedWork::Outstanding() {
    Counter& counter = TheCounter();
    std::lock_guard lock(counter.mutex);
    return counter.outstanding;
}

bool AwaitedWork::WaitUntilNone(std::chrono::milliseconds limit) {
    Counter& counter = TheCounter();
    std::unique_lock lock(counter.mutex);
    return counter.none.wait_for(lock, limit, [&] { return counter.outstanding == 0; });
}

}  // namespace engine
