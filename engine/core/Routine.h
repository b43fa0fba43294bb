#pragma once
// Frame-stepped game logic as coroutines. A Routine waits for game time, the next frame, a
// condition or another routine; the scheduler resumes it once per frame, and ends it (running its
// locals' destructors) when its host object dies or its handle stops it.

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Routine;
class RoutineScheduler;

namespace detail {
class RoutinePromise;
struct RoutineControl;
}  // namespace detail

// Resumes at the first tick whose game time has reached the wait's end, and never in the frame
// the wait began; with time scale 0 it does not elapse.
struct WaitForSeconds {
    float seconds = 0.0f;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> routine) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes at the next frame's tick.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> routine) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes at the first tick on which the predicate holds; it is called once per tick.
template <class Predicate>
struct WaitUntil {
    Predicate predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<detail::RoutinePromise> routine) noexcept;
    void await_resume() const noexcept {}
};
template <class Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

namespace detail {

// What a suspended routine waits for; plain data so that a tick checks it without allocating.
struct RoutineWait {
    enum class Kind : std::uint8_t { AnyTick, Seconds, Frame, Until };
    Kind kind = Kind::AnyTick;
    std::int64_t frame = 0;  // the frame the wait began in
    double until = 0.0;
    bool (*predicate)(void*) = nullptr;
    void* context = nullptr;

    bool IsOver() const;
};

template <class A>
inline constexpr bool kIsWaitUntil = false;
template <class P>
inline constexpr bool kIsWaitUntil<WaitUntil<P>> = true;

template <class A>
concept RoutineAwaitable = std::same_as<A, WaitForSeconds> || std::same_as<A, NextFrame> ||
    std::same_as<A, Routine> || kIsWaitUntil<A>;

class RoutinePromise {
public:
    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept { return FinalAwaiter{}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { _exception = std::current_exception(); }

    // Anything else would resume the routine behind the scheduler's back.
    template <class A>
    A&& await_transform(A&& awaitable) noexcept {
        static_assert(RoutineAwaitable<std::remove_cvref_t<A>>,
                      "a routine waits only for seconds, frames, conditions or other routines");
        return std::forward<A>(awaitable);
    }

    // The outermost routine of a nest keeps the wait and the innermost running frame.
    RoutineWait& Wait() noexcept { return _root->_wait; }
    std::coroutine_handle<RoutinePromise> Leaf() const noexcept { return _root->_leaf; }
    void BecomeRoot(std::coroutine_handle<RoutinePromise> self) noexcept;
    void BecomeChildOf(std::coroutine_handle<RoutinePromise> self,
                       std::coroutine_handle<RoutinePromise> caller) noexcept;
    const std::exception_ptr& Exception() const noexcept { return _exception; }

private:
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> self) noexcept;
        void await_resume() noexcept {}
    };

    RoutinePromise* _root = this;
    std::coroutine_handle<RoutinePromise> _leaf;
    std::coroutine_handle<RoutinePromise> _caller;
    std::exception_ptr _exception;
    RoutineWait _wait;
};

// Runs a nested routine from its start to its end inside the caller's turn.
class NestedRoutineAwaiter {
public:
    explicit NestedRoutineAwaiter(std::coroutine_handle<RoutinePromise> child) noexcept
        : _child(child) {}

    bool await_ready() const noexcept { return !_child || _child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> caller) noexcept;
    void await_resume() const;

private:
    std::coroutine_handle<RoutinePromise> _child;
};

}  // namespace detail

// Owns a routine's frame until the scheduler or an awaiting routine takes it. It starts
// suspended: nothing runs until it is started or awaited.
class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const noexcept { return static_cast<bool>(_frame); }

    detail::NestedRoutineAwaiter operator co_await() const noexcept {
        return detail::NestedRoutineAwaiter(_frame);
    }

private:
    friend class detail::RoutinePromise;
    friend class RoutineScheduler;
    explicit Routine(std::coroutine_handle<detail::RoutinePromise> frame) noexcept
        : _frame(frame) {}

    std::coroutine_handle<detail::RoutinePromise> _frame;
};

inline Routine detail::RoutinePromise::get_return_object() noexcept {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

template <class Predicate>
void WaitUntil<Predicate>::await_suspend(
    std::coroutine_handle<detail::RoutinePromise> routine) noexcept {
    detail::RoutineWait& wait = routine.promise().Wait();
    wait.kind = detail::RoutineWait::Kind::Until;
    wait.predicate = [](void* context) {
        return static_cast<bool>((*static_cast<Predicate*>(context))());
    };
    wait.context = &predicate;
}

// Refers to a started routine; outlives it and its scheduler safely.
class RoutineHandle {
public:
    RoutineHandle() = default;

    // Ends the routine now; one that is running right now (it stopped itself, or it is starting
    // the routine that stops it) ends at its next wait instead.
    void Stop();
    bool IsRunning() const;

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineControl> control) noexcept
        : _control(std::move(control)) {}

    std::weak_ptr<detail::RoutineControl> _control;
};

// Runs routines for the player loop, which ticks it once per frame. Main thread only.
class RoutineScheduler {
public:
    using ErrorHandler = std::function<void(std::exception_ptr)>;

    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the body at once up to its first wait. A null host never dies; a dead one means the
    // routine does not run at all.
    RoutineHandle Start(Routine routine, std::shared_ptr<const LifeBlock> host = nullptr);
    // Resumes, in start order, every routine whose wait is over; routines started during the
    // tick wait for the next one.
    void Tick();
    void StopAll();
    // Routines that have not ended, are not stopping and whose host lives.
    std::size_t Count() const;

    // Receives what escapes a routine's body (the routine has ended). Default: stderr.
    void SetErrorHandler(ErrorHandler handler);

private:
    void Run(detail::RoutineControl& control);
    void Prune();
    void Report(std::exception_ptr error) const;

    std::vector<std::shared_ptr<detail::RoutineControl>> _routines;
    ErrorHandler _onError;
    int _walking = 0;  // Tick or StopAll is going through _routines, so it must not shrink
    bool _ticking = false;
};

}  // namespace engine
