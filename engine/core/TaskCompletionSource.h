#pragma once
// The producing side of a Task, for work that is not a coroutine: a worker thread or a callback
// API sets the result from any thread and the task completes on the main thread. Copies share
// one task (so a const copy in a callback can complete it); when the last copy goes without a
// result, the task fails with a broken promise.

#include <atomic>
#include <exception>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Task.h"

namespace engine {

template <class T = void>
class TaskCompletionSource {
    struct NoValue {};
    using Value = std::conditional_t<std::is_void_v<T>, NoValue, T>;

public:
    TaskCompletionSource() : _producer(std::make_shared<Producer>()) {}

    Task<T> GetTask() const { return Task<T>(_producer->state); }

    // Each returns false, changing nothing, once a result or exception was set. On the main
    // thread the task completes inside the call; from other threads, at the next drain.
    bool SetResult(Value value) const requires(!std::is_void_v<T>) {
        if (!_producer->Claim()) {
            return false;
        }
        _producer->state->SetValue(std::move(value));
        detail::TaskStateBase::Deliver(_producer->state);
        return true;
    }
    bool SetResult() const requires std::is_void_v<T> {
        if (!_producer->Claim()) {
            return false;
        }
        detail::TaskStateBase::Deliver(_producer->state);
        return true;
    }
    bool SetException(std::exception_ptr error) const {
        if (!_producer->Claim()) {
            return false;
        }
        _producer->state->SetException(std::move(error));
        detail::TaskStateBase::Deliver(_producer->state);
        return true;
    }

private:
    struct Producer {
        std::shared_ptr<detail::TaskState<T>> state = std::make_shared<detail::TaskState<T>>();
        std::atomic<bool> settled{false};

        Producer() = default;
        Producer(const Producer&) = delete;
        Producer& operator=(const Producer&) = delete;
        // Without this an abandoned operation would leave its awaiter waiting for ever.
        ~Producer() {
            if (Claim()) {
                state->SetException(
                    std::make_exception_ptr(std::future_error(std::future_errc::broken_promise)));
                detail::TaskStateBase::DeliverLater(state);
            }
        }
        bool Claim() { return !settled.exchange(true, std::memory_order_acq_rel); }
    };

    std::shared_ptr<Producer> _producer;
};

}  // namespace engine
