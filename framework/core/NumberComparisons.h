#pragma once
// The five exact comparisons every number family offers (IntExtensions::IsEqual, ...). Exact on
// purpose, floats included: callers that want a tolerance say so themselves.

namespace norix {

template <class T>
class NumberComparisons {
public:
    static constexpr bool IsEqual(T value1, T value2) { return value1 == value2; }
    static constexpr bool IsGreaterThan(T value1, T value2) { return value1 > value2; }
    static constexpr bool IsLessThan(T value1, T value2) { return value1 < value2; }
    static constexpr bool IsGreaterOrEqual(T value1, T value2) { return value1 >= value2; }
    static constexpr bool IsLessOrEqual(T value1, T value2) { return value1 <= value2; }

protected:
    NumberComparisons() = default;
};

}  // namespace norix
