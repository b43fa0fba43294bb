/*
 * Completes tasks and hands control to their awaiter on the main thread. A body that ends on a
 * worker posts its state to the main-thread queue; one that ends on the main thread runs the
 * callbacks, then either lets its frame end or stores it through AdoptFrame while the awaiter
 * continues. Deliver leads to the same MarkCompleted step.
 */
#include "engine/core/Task.h"

#include <cassert>

#include "engine/core/MainThreadQueue.h"

namespace engine::detail {

TaskStateBase::~TaskStateBase() {
    if (_frame) {
        _frame.destroy();
    }
}

void TaskStateBase::AddCallback(std::function<void()> callback) {
    if (_completed) {
        callback();
        return;
    }
    _callbacks.push_back(std::move(callback));
}

void TaskStateBase::Await(std::coroutine_handle<> awaiter) {
    if (_awaiter) {
        throw std::logic_error("a task is already awaited by another coroutine");
    }
    _awaiter = awaiter;
}

void TaskStateBase::Unawait(std::coroutine_handle<> awaiter) noexcept {
    // The comparison keeps one awaiter from removing another's registration.
    if (_awaiter == awaiter) {
        _awaiter = {};
    }
}

bool TaskStateBase::MarkCompleted() noexcept {
    _completed = true;
    // Callbacks may add callbacks; those run at once, so the moved-out list is complete.
    std::vector<std::function<void()>> callbacks = std::move(_callbacks);
    _callbacks.clear();
    for (auto& callback : callbacks) {
        try {
            callback();
        } catch (...) {
            MainThread::Queue().ReportError(std::current_exception());
        }
    }
    // Checked after the callbacks: one of them may have destroyed the awaiting frame.
    return static_cast<bool>(_awaiter);
}

std::coroutine_handle<> TaskStateBase::AdoptFrame(std::coroutine_handle<> frame) noexcept {
    assert(_awaiter && "only a frame with an awaiter suspends at its end");
    _frame = frame;
    // Emptying the slot hands the awaiter over exactly once, while the frame stays suspended until
    // the state's destructor frees it.
    return std::exchange(_awaiter, {});
}

void TaskStateBase::CompleteAndResume() {
    if (MarkCompleted()) {
        std::exchange(_awaiter, {}).resume();
    }
}

void TaskStateBase::Deliver(std::shared_ptr<TaskStateBase> state) {
    if (MainThread::IsMainThread()) {
        state->CompleteAndResume();
        return;
    }
    DeliverLater(std::move(state));
}

void TaskStateBase::DeliverLater(std::shared_ptr<TaskStateBase> state) {
    // The captured pointer keeps the state alive until the queue runs this, even if the worker's
    // frame and the Task are gone.
    MainThread::Post([state = std::move(state)] { state->CompleteAndResume(); });
}

bool TaskStateBase::FinishBody(const std::shared_ptr<TaskStateBase>& state) noexcept {
    if (!MainThread::IsMainThread()) {
        // Only the state travels; this frame ends here on the worker.
        DeliverLater(state);
        return true;
    }
    // Without an awaiter this is true, so the final await does not suspend and the frame frees
    // itself.
    return !state->MarkCompleted();
}

}  // namespace engine::detail

namespace engine {

Task<> CompletedTask() {
    auto state = std::make_shared<detail::TaskState<void>>();
    state->MarkCompleted();
    return Task<>(std::move(state));
}

}  // namespace engine
