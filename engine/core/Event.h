#pragma once
// Multicast event with RAII subscriptions. A handler may subscribe or unsubscribe (itself or
// others) while the event is being raised; handlers added during a raise are first called by the
// next raise. Raising never allocates.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

// Ends its subscription when destroyed or reset. Movable, not copyable.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventStateBase> state, std::uint64_t id)
        : _state(std::move(state)), _id(id) {}
    Subscription(Subscription&& other) noexcept
        : _state(std::move(other._state)), _id(std::exchange(other._id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _state = std::move(other._state);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto state = _state.lock()) {
            state->Remove(_id);
        }
        _state.reset();
        _id = 0;
    }
    bool Active() const { return _id != 0 && !_state.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> _state;
    std::uint64_t _id = 0;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const std::uint64_t id = ++_state->nextId;
        _state->slots.push_back(std::make_unique<Slot>(Slot{id, std::move(handler)}));
        return Subscription(_state, id);
    }

    void Raise(Args... args) {
        // Keep the state alive even if a handler destroys the event's owner.
        std::shared_ptr<State> state = _state;
        const std::size_t count = state->slots.size();
        ++state->raising;
        for (std::size_t i = 0; i < count; ++i) {
            // Slots live on the heap and are only erased outside a raise, so the handler stays
            // put even when it subscribes others and the vector grows.
            Slot* slot = state->slots[i].get();
            if (slot->id != 0) {
                slot->handler(args...);
            }
        }
        --state->raising;
        state->Compact();
    }

    std::size_t SubscriberCount() const {
        std::size_t n = 0;
        for (const auto& slot : _state->slots) {
            n += slot->id != 0 ? 1 : 0;
        }
        return n;
    }

private:
    struct Slot {
        std::uint64_t id;
        Handler handler;
    };
    struct State final : detail::EventStateBase {
        std::vector<std::unique_ptr<Slot>> slots;
        std::uint64_t nextId = 0;
        int raising = 0;
        bool dirty = false;

        void Remove(std::uint64_t id) override {
            for (auto& slot : slots) {
                if (slot->id == id) {
                    slot->id = 0;
                    dirty = true;
                }
            }
            Compact();
        }
        void Compact() {
            if (raising > 0 || !dirty) {
                return;
            }
            std::erase_if(slots, [](const std::unique_ptr<Slot>& s) { return s->id == 0; });
            dirty = false;
        }
    };

    std::shared_ptr<State> _state;
};

}  // namespace engine
