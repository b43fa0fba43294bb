#pragma once
// Work handed to another thread whose completion the main thread awaits (a remote fetch, an
// upload someone waits on). Each is counted from hand-off until its completion is posted to the
// main-thread queue, so a lockstep headless loop can hold the next frame until none is running
// and the same command line reaches the same state on a fast and on a loaded machine.

#include <chrono>
#include <cstddef>

#include "engine/core/MainThreadQueue.h"

namespace engine {

class AwaitedWork {
public:
    // One operation, counted while it lives; move-only. Posting its completion or dropping it
    // ends the count.
    class Ticket {
    public:
        Ticket() = default;
        ~Ticket() { Release(); }
        Ticket(Ticket&& other) noexcept : _held(other._held) { other._held = false; }
        Ticket& operator=(Ticket&& other) noexcept;
        Ticket(const Ticket&) = delete;
        Ticket& operator=(const Ticket&) = delete;

        // Any thread: queues the completion, then ends the count, so the frame that the count
        // lets begin runs the completion.
        void Post(MainThreadQueue::Job job);
        void Release();
        bool Held() const { return _held; }

    private:
        friend class AwaitedWork;
        explicit Ticket(bool held) : _held(held) {}
        bool _held = false;
    };

    AwaitedWork() = delete;

    // Call on the thread that hands the work off, before the hand-off.
    static Ticket Begin();
    static std::size_t Outstanding();
    // Blocks (no spinning) until nothing is outstanding or `limit` has passed; true when
    // nothing is.
    static bool WaitUntilNone(std::chrono::milliseconds limit);
};

}  // namespace engine
