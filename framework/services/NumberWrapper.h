#pragma once
// A mutable number held by reference, for amounts changed in place (coins, charges). The
// guarded operations add up to a ceiling and subtract only what is there. Integer arithmetic
// wraps around like the hardware does, without undefined behaviour.

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace norix {

template <class T>
requires std::is_arithmetic_v<T> &&(!std::is_same_v<T, bool>)class NumberWrapper {
public:
    explicit NumberWrapper(T value = T{}) : _value(value) {}

    T Value() const { return _value; }

    void Set(T value) { _value = value; }
    void Add(T value) { _value = Wrapped(_value, value, false); }
    void Sub(T value) { _value = Wrapped(_value, value, true); }

    // Value + value, but never above `max`; a sum past the type's top (or not a number) gives
    // `max`, one past its bottom gives the type's lowest value. There is no floor otherwise.
    void AddWrapper(T value, T max) { _value = GetReliableValue(_value, value, max); }

    // Subtracts only when enough is there.
    bool SubWrapper(T value) {
        if (_value >= value) {
            _value = Wrapped(_value, value, true);
            return true;
        }
        return false;
    }

private:
    static T Wrapped(T a, T b, bool subtract) {
        if constexpr (std::is_integral_v<T>) {
            using U = std::make_unsigned_t<T>;
            const U result = subtract ? static_cast<U>(static_cast<U>(a) - static_cast<U>(b))
                                      : static_cast<U>(static_cast<U>(a) + static_cast<U>(b));
            return static_cast<T>(result);
        } else {
            return subtract ? a - b : a + b;
        }
    }

    static T GetReliableValue(T a, T b, T max) {
        if constexpr (std::is_integral_v<T>) {
            T sum{};
            if (__builtin_add_overflow(a, b, &sum)) {
                // Two numbers of one sign overflow towards that sign.
                return b > 0 ? max : std::numeric_limits<T>::lowest();
            }
            return std::min(sum, max);
        } else {
            const T sum = a + b;
            if (std::isnan(sum) || sum == std::numeric_limits<T>::infinity()) {
                return max;
            }
            if (sum == -std::numeric_limits<T>::infinity()) {
                return std::numeric_limits<T>::lowest();
            }
            return std::min(sum, max);
        }
    }

    T _value;
};

}  // namespace norix
