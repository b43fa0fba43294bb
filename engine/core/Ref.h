#pragma once
// Weak reference to a scene object, a component or an interface that one of them implements.
// It reads as none once the target is destroyed; copying it never allocates.

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // From anything that is an engine Object.
    template <class U, std::enable_if_t<
                           std::is_convertible_v<U*, T*> && std::is_base_of_v<Object, U>, int> = 0>
    Ref(U* target) : _ptr(target), _life(target ? target->Life() : nullptr) {}
    // From an interface pointer whose lifetime is that of `owner`.
    Ref(T* target, const Object& owner) : _ptr(target), _life(target ? owner.Life() : nullptr) {}
    Ref(T* target, std::shared_ptr<const LifeBlock> life)
        : _ptr(target), _life(target ? std::move(life) : nullptr) {}

    template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
    Ref(const Ref<U>& other) : _ptr(other.Get()), _life(_ptr ? other.Life() : nullptr) {}

    T* Get() const { return (_life && _life->alive) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    const std::shared_ptr<const LifeBlock>& Life() const { return _life; }
    void Reset() {
        _ptr = nullptr;
        _life.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* _ptr = nullptr;
    std::shared_ptr<const LifeBlock> _life;
};

}  // namespace engine
