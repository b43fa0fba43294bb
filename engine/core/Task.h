#pragma once
// An asynchronous operation as a coroutine. A Task starts at once, runs until it first waits, and
// whoever awaits it always continues on the main thread, even when the work ended on another one.
// A task nobody awaits still runs to its end; dropping the Task object never cuts it short.

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class T = void>
class Task;

namespace detail {

// Shared by a Task, its coroutine frame, its awaiter and completion sources. Apart from the
// result, which the finishing thread writes before it hands over, the main thread alone uses it.
class TaskStateBase {
public:
    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    ~TaskStateBase();

    bool IsCompleted() const { return _completed; }
    void SetException(std::exception_ptr error) { _exception = std::move(error); }
    void RethrowIfFailed() const {
        if (_exception) {
            std::rethrow_exception(_exception);
        }
    }

    // Runs at once when the task has completed.
    void AddCallback(std::function<void()> callback);
    void Await(std::coroutine_handle<> awaiter);
    void Unawait(std::coroutine_handle<> awaiter) noexcept;

    // Marks the task completed and runs its callbacks. True when a coroutine awaits it.
    bool MarkCompleted() noexcept;
    // The finished frame is now freed with the state; returns the awaiting coroutine.
    std::coroutine_handle<> AdoptFrame(std::coroutine_handle<> frame) noexcept;
    void CompleteAndResume();
    // The result is in place: completes here on the main thread, otherwise through the queue.
    static void Deliver(std::shared_ptr<TaskStateBase> state);
    static void DeliverLater(std::shared_ptr<TaskStateBase> state);
    // End of a task body, on whatever thread ran it. True when the frame may end right away.
    static bool FinishBody(const std::shared_ptr<TaskStateBase>& state) noexcept;

private:
    std::exception_ptr _exception;
    std::vector<std::function<void()>> _callbacks;
    std::coroutine_handle<> _awaiter;
    std::coroutine_handle<> _frame;
    bool _completed = false;
};

template <class T>
class TaskState final : public TaskStateBase {
public:
    template <class U>
    void SetValue(U&& value) {
        _value.emplace(std::forward<U>(value));
    }
    const T& Value() const { return *_value; }
    T TakeValue() { return std::move(*_value); }

private:
    std::optional<T> _value;
};

template <>
class TaskState<void> final : public TaskStateBase {};

template <class T>
class TaskPromiseBase {
public:
    TaskPromiseBase() : _state(std::make_shared<TaskState<T>>()) {}

    Task<T> get_return_object() noexcept;
    std::suspend_never initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept { return FinalAwaiter{this}; }
    void unhandled_exception() noexcept { _state->SetException(std::current_exception()); }

protected:
    struct FinalAwaiter {
        TaskPromiseBase* promise;

        // With nobody awaiting, the frame simply ends here; it is never destroyed from inside
        // its own await_suspend.
        bool await_ready() noexcept { return TaskStateBase::FinishBody(promise->_state); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> frame) noexcept {
            std::coroutine_handle<> next = promise->_state->AdoptFrame(frame);
            promise->_state.reset();  // the awaiting coroutine still holds the state
            return next;
        }
        void await_resume() noexcept {}
    };

    std::shared_ptr<TaskState<T>> _state;
};

template <class T>
class TaskPromise final : public TaskPromiseBase<T> {
public:
    template <class U = T>
    requires std::convertible_to<U&&, T>
    void return_value(U&& value) { this->_state->SetValue(std::forward<U>(value)); }
};

template <>
class TaskPromise<void> final : public TaskPromiseBase<void> {
public:
    void return_void() noexcept {}
};

// Moves the result out when the task itself was an rvalue, copies it otherwise.
template <class T, bool MoveResult>
class TaskAwaiter {
public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) noexcept : _state(std::move(state)) {}
    TaskAwaiter(TaskAwaiter&&) noexcept = default;
    TaskAwaiter& operator=(TaskAwaiter&&) = delete;
    // An awaiting frame destroyed while it waits must not be resumed later.
    ~TaskAwaiter() {
        if (_waiting) {
            _state->Unawait(_waiting);
        }
    }

    bool await_ready() const noexcept { return _state->IsCompleted(); }
    void await_suspend(std::coroutine_handle<> awaiter) {
        _state->Await(awaiter);
        _waiting = awaiter;
    }
    T await_resume() {
        _waiting = {};
        _state->RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) {
            if constexpr (MoveResult) {
                return _state->TakeValue();
            } else {
                return _state->Value();
            }
        }
    }

private:
    std::shared_ptr<TaskState<T>> _state;
    std::coroutine_handle<> _waiting;
};

}  // namespace detail

// Main-thread object: query, observe and await it on the main thread. One coroutine at a time
// may await a task.
template <class T>
class Task {
public:
    static_assert(!std::is_reference_v<T>, "a task holds its result by value");
    using promise_type = detail::TaskPromise<T>;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) noexcept
        : _state(std::move(state)) {}

    bool IsValid() const noexcept { return _state != nullptr; }
    bool IsCompleted() const { return _state && _state->IsCompleted(); }

    // The result of a completed task; rethrows the exception it ended with.
    decltype(auto) Result() const {
        if (!IsCompleted()) {
            throw std::logic_error("Task::Result called before the task completed");
        }
        _state->RethrowIfFailed();
        if constexpr (!std::is_void_v<T>) {
            return (_state->Value());
        }
    }

    // Called on the main thread when the task completes (at once when it already has), before
    // the awaiting coroutine resumes.
    void OnCompleted(std::function<void()> callback) const {
        _state->AddCallback(std::move(callback));
    }

    auto operator co_await() const& noexcept { return detail::TaskAwaiter<T, false>(_state); }
    auto operator co_await() && noexcept { return detail::TaskAwaiter<T, true>(std::move(_state)); }

private:
    std::shared_ptr<detail::TaskState<T>> _state;
};

template <class T>
Task<T> detail::TaskPromiseBase<T>::get_return_object() noexcept {
    return Task<T>(_state);
}

Task<> CompletedTask();

template <class T>
Task<std::decay_t<T>> FromResult(T&& value) {
    auto state = std::make_shared<detail::TaskState<std::decay_t<T>>>();
    state->SetValue(std::forward<T>(value));
    state->MarkCompleted();
    return Task<std::decay_t<T>>(std::move(state));
}

template <class T = void>
Task<T> FromException(std::exception_ptr error) {
    auto state = std::make_shared<detail::TaskState<T>>();
    state->SetException(std::move(error));
    state->MarkCompleted();
    return Task<T>(std::move(state));
}

}  // namespace engine
