/*
 * Steps coroutines from one Tick to the next. Start moves a frame into a heap-allocated control
 * and runs it to its first suspension; an awaiter records in the root promise what the routine
 * waits for, and Tick polls that record and resumes the innermost frame. Nested routines share
 * their root's wait and leaf, so the scheduler keeps one entry per nest. Routines end in place by
 * losing their root handle, and Prune erases such entries only while nothing walks the list.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <iostream>

#include "engine/core/Time.h"

namespace engine {

namespace {

// Frame lengths are floats: fifty frames of 0.02 s add up a hair short of one second, and a
// one-second wait should still end on the fiftieth.
constexpr double kTimeTolerance = 1e-6;

// Sets a flag for a scope, also when a routine's error handler throws out of it.
class ScopedFlag {
public:
    explicit ScopedFlag(bool& flag) : _flag(flag) { _flag = true; }
    ~ScopedFlag() { _flag = false; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& _flag;
};

// A count rather than a flag because walks nest: a routine resumed by Tick may call StopAll, and
// the end of that inner walk must not make the outer one look finished.
class ScopedCount {
public:
    explicit ScopedCount(int& count) : _count(count) { ++_count; }
    ~ScopedCount() { --_count; }
    ScopedCount(const ScopedCount&) = delete;
    ScopedCount& operator=(const ScopedCount&) = delete;

private:
    int& _count;
};

}  // namespace

namespace detail {

// One started routine. Handles see it weakly, so it goes when the scheduler drops it.
struct RoutineControl {
    std::coroutine_handle<RoutinePromise> root;
    std::shared_ptr<const LifeBlock> host;
    // True while Run is inside resume(). The frame cannot be destroyed then, so RequestStop only
    // records the request and Run acts on it afterwards.
    bool executing = false;
    bool stopRequested = false;

    RoutineControl(std::coroutine_handle<RoutinePromise> frame,
                   std::shared_ptr<const LifeBlock> life)
        : root(frame), host(std::move(life)) {}
    RoutineControl(const RoutineControl&) = delete;
    RoutineControl& operator=(const RoutineControl&) = delete;
    ~RoutineControl() { End(); }

    bool HostGone() const { return host && !host->alive; }
    bool IsLive() const { return root && !stopRequested && !HostGone(); }

    // Cleared before destroying: a local's destructor may stop this very routine.
    void End() noexcept {
        if (auto frame = std::exchange(root, {})) {
            frame.destroy();
        }
    }
    void RequestStop() noexcept {
        if (executing) {
            stopRequested = true;
        } else {
            End();
        }
    }
};

bool RoutineWait::IsOver() const {
    switch (kind) {
        case Kind::AnyTick:
            return true;
        case Kind::Seconds:
            // A one-second wait begun at 2.0 ends at 3.0; a tick at 2.9999995 already passes,
            // since adding the tolerance gives 3.0000005. The frame test makes even a zero-second
            // wait last into another frame.
            return Time::FrameCount() != frame && Time::GameTime() + kTimeTolerance >= until;
        case Kind::Frame:
            return Time::FrameCount() != frame;
        case Kind::Until:
            // The context is the predicate inside the awaiter itself, not a copy, so state it
            // changes carries over to the next tick. What it throws is caught in Tick.
            return predicate(context);
    }
    return true;
}

void RoutinePromise::BecomeRoot(std::coroutine_handle<RoutinePromise> self) noexcept {
    _root = this;
    _leaf = self;
    _caller = {};
}

void RoutinePromise::BecomeChildOf(std::coroutine_handle<RoutinePromise> self,
                                   std::coroutine_handle<RoutinePromise> caller) noexcept {
    // Copying the caller's root keeps lookups one step long at any depth. If A awaits B and B
    // awaits C, then C gets root A and caller B, and A's leaf becomes C.
    _root = caller.promise()._root;
    _caller = caller;
    _root->_leaf = self;
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> self) noexcept {
    RoutinePromise& promise = self.promise();
    if (promise._caller) {
        // The leaf must go back to the caller before it continues; otherwise the next Run would
        // resume this finished frame.
        promise._root->_leaf = promise._caller;
        return promise._caller;
    }
    // A root has no caller, so control returns to Run, which finds the frame done and destroys it.
    return std::noop_coroutine();
}

std::coroutine_handle<> NestedRoutineAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> caller) noexcept {
    _child.promise().BecomeChildOf(_child, caller);
    return _child;
}

void NestedRoutineAwaiter::await_resume() const {
    // The finished child is still suspended at its end, so its promise can be read. Rethrowing
    // makes the error surface at the caller's co_await; if uncaught there, it climbs one level at
    // a time until Run reports it.
    if (_child && _child.promise().Exception()) {
        std::rethrow_exception(_child.promise().Exception());
    }
}

}  // namespace detail

void WaitForSeconds::await_suspend(
    std::coroutine_handle<detail::RoutinePromise> routine) const noexcept {
    detail::RoutineWait& wait = routine.promise().Wait();
    wait.kind = detail::RoutineWait::Kind::Seconds;
    wait.frame = Time::FrameCount();
    wait.until = Time::GameTime() + static_cast<double>(seconds);
}

void NextFrame::await_suspend(
    std::coroutine_handle<detail::RoutinePromise> routine) const noexcept {
    detail::RoutineWait& wait = routine.promise().Wait();
    wait.kind = detail::RoutineWait::Kind::Frame;
    wait.frame = Time::FrameCount();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_frame) {
            _frame.destroy();
        }
        _frame = std::exchange(other._frame, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_frame) {
        _frame.destroy();
    }
}

void RoutineHandle::Stop() {
    if (auto control = _control.lock()) {
        control->RequestStop();
    }
}

bool RoutineHandle::IsRunning() const {
    auto control = _control.lock();
    return control && control->IsLive();
}

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Routine routine, std::shared_ptr<const LifeBlock> host) {
    if (!routine.IsValid()) {
        return {};
    }
    // The exchange empties the Routine, so its destructor leaves the frame to the control.
    auto control = std::make_shared<detail::RoutineControl>(std::exchange(routine._frame, {}),
                                                            std::move(host));
    control->root.promise().BecomeRoot(control->root);
    RoutineHandle handle(control);
    if (control->HostGone()) {
        return handle;  // the control dies here, so the handle reads as not running
    }
    if (_walking == 0 && _routines.size() == _routines.capacity()) {
        Prune();  // reuse the room of ended routines before growing
    }
    // Listed before it runs, so that a StopAll called from the body finds it and routines the body
    // starts come after it.
    _routines.push_back(control);
    Run(*control);
    return handle;
}

void RoutineScheduler::Tick() {
    if (_ticking) {
        return;
    }
    ScopedFlag ticking(_ticking);
    {
        ScopedCount walking(_walking);
        // Fixed before the loop: with three routines listed, a fourth started by one of them has
        // index 3 and is not reached in this pass. Nothing is erased while _walking is above zero,
        // so the indexes below count stay valid.
        const std::size_t count = _routines.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Controls live on the heap, so the reference survives a Start that grows the vector.
            detail::RoutineControl& control = *_routines[i];
            if (!control.root || control.executing) {
                continue;  // ended, or it is the one that called this tick
            }
            if (control.HostGone()) {
                control.End();
                continue;
            }
            bool over = false;
            try {
                over = control.root.promise().Wait().IsOver();
            } catch (...) {
                control.End();
                Report(std::current_exception());
                continue;
            }
            if (over) {
                Run(control);
            }
        }
    }
    // Still above zero when this tick was called from within a StopAll walk, which then prunes by
    // itself.
    if (_walking == 0) {
        Prune();
    }
}

void RoutineScheduler::StopAll() {
    {
        ScopedCount walking(_walking);
        // By index: ending a frame can start routines, and those are stopped too.
        for (std::size_t i = 0; i < _routines.size(); ++i) {
            // A routine that is executing is only marked here; its own Run ends it, and a later
            // Prune erases it.
            _routines[i]->RequestStop();
        }
    }
    if (_walking == 0) {
        Prune();
    }
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(
        _routines.begin(), _routines.end(),
        [](const std::shared_ptr<detail::RoutineControl>& c) { return c->IsLive(); }));
}

void RoutineScheduler::SetErrorHandler(ErrorHandler handler) {
    _onError = std::move(handler);
}

void RoutineScheduler::Run(detail::RoutineControl& control) {
    detail::RoutinePromise& root = control.root.promise();
    // Reset before resuming, because the routine writes its next wait during resume(); doing it
    // afterwards would erase that wait.
    root.Wait() = {};
    control.executing = true;
    root.Leaf().resume();
    // Reached even when the body fails, since its exception is stored in the promise instead of
    // leaving resume().
    control.executing = false;
    if (control.root.done()) {
        // Copied first, because End destroys the promise that holds it. Reporting last means the
        // handler already sees the routine as ended.
        std::exception_ptr error = root.Exception();
        control.End();
        if (error) {
            Report(error);
        }
    } else if (control.stopRequested) {
        // The body has now suspended at a wait, so the stop it received while running can destroy
        // the frame.
        control.End();
    }
}

void RoutineScheduler::Prune() {
    // Only ended routines go: a live one may be running further up the stack.
    std::erase_if(_routines,
                  [](const std::shared_ptr<detail::RoutineControl>& c) { return !c->root; });
}

void RoutineScheduler::Report(std::exception_ptr error) const {
    if (_onError) {
        _onError(error);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::cerr << "routine failed: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "routine failed with a non-standard exception\n";
    }
}

}  // namespace engine
