// The number wrappers: guarded sums with a ceiling (and the type's ends on overflow), guarded
// subtraction, and the unguarded operations that wrap around.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "framework/services/DoubleWrapper.h"
#include "framework/services/FloatWrapper.h"
#include "framework/services/IntWrapper.h"
#include "framework/services/LongWrapper.h"

namespace norix {
namespace {

// Four wrappers share one table-driven check for guarded addition: ExpectSums starts a new wrapper
// for each row, adds the value under the row's ceiling and compares the result. Each type brings
// its own limits, so the integer tables aim at overflow and the floating-point ones at infinity
// and not-a-number. The second test covers subtraction, which refuses to go below zero, and the
// plain operations that have no guard.
template <class T>
struct SumCase {
    T start;
    T value;
    T max;
    T expected;
    const char* why;
};

template <class TWrapper, class T>
void ExpectSums(std::initializer_list<SumCase<T>> cases) {
    for (const SumCase<T>& c : cases) {
        TWrapper wrapper(c.start);
        wrapper.AddWrapper(c.value, c.max);
        EXPECT_EQ(wrapper.Value(), c.expected) << c.why;
    }
}

TEST(NumberWrapper, GuardedSumsStopAtTheCeilingAndAtTheEndsOfTheType) {
    using I = std::numeric_limits<std::int32_t>;
    // 2147483000 + 1000 is 2147484000, past the largest 32-bit value, so the result is the
    // ceiling, even when that is only 100. The mirrored sum falls below the lowest value and stops
    // there. The ceiling also applies to a start already above it: 20 + 1 under 12 gives 12.
    ExpectSums<IntWrapper, std::int32_t>({
        {2147483000, 1000, I::max(), I::max(), "upward overflow takes max"},
        {2147483000, 1000, 100, 100, "upward overflow takes max even below the sum"},
        {5, 10, 12, 12, "the ceiling"},
        {5, -10, 12, -5, "no floor"},
        {5, 3, 12, 8, "below the ceiling"},
        {20, 1, 12, 12, "a start above the ceiling comes down to it"},
        {-2147483000, -1000, 0, I::min(), "downward overflow takes the lowest value"},
    });
    using L = std::numeric_limits<std::int64_t>;
    ExpectSums<LongWrapper, std::int64_t>({
        {L::max() - 1, 2, L::max(), L::max(), "upward overflow"},
        {L::min() + 1, -2, 0, L::min(), "downward overflow"},
        {1LL << 40, 1LL << 40, L::max(), 1LL << 41, "plain sum"},
    });
    using F = std::numeric_limits<float>;
    // Infinity minus infinity is not a number, and every ordering comparison with that is false,
    // so a simple "greater than max" test would let it through. Minus infinity has to be told
    // apart, as it goes to the lowest value instead of the ceiling.
    ExpectSums<FloatWrapper, float>({
        {F::max(), F::max(), 7.0f, 7.0f, "infinite sum takes max"},
        {F::infinity(), -F::infinity(), 7.0f, 7.0f, "not a number takes max"},
        {F::lowest(), F::lowest(), 7.0f, F::lowest(), "minus infinity takes the lowest value"},
        {1.5f, 2.0f, 3.0f, 3.0f, "the ceiling"},
        {1.5f, -4.0f, 3.0f, -2.5f, "no floor"},
    });
    using D = std::numeric_limits<double>;
    ExpectSums<DoubleWrapper, double>({
        {D::max(), D::max(), 1e300, 1e300, "infinite sum takes max"},
        {D::lowest(), -D::max(), 0.0, D::lowest(), "minus infinity takes the lowest value"},
        {0.25, 0.5, 1.0, 0.75, "plain sum"},
    });
}

TEST(NumberWrapper, SubtractionIsGuardedAndPlainArithmeticWrapsAround) {
    IntWrapper coins(5);
    // A refused subtraction reports false and leaves the value as it was; an amount equal to the
    // value is accepted and leaves zero.
    EXPECT_FALSE(coins.SubWrapper(7));
    EXPECT_EQ(coins.Value(), 5);
    coins.Set(7);
    EXPECT_TRUE(coins.SubWrapper(7));
    EXPECT_EQ(coins.Value(), 0);
    EXPECT_TRUE(coins.SubWrapper(-3)) << "a negative amount is always there";
    EXPECT_EQ(coins.Value(), 3);

    IntWrapper top(std::numeric_limits<std::int32_t>::max());
    // Signed overflow is undefined in C++, so Add has to produce this wrap deliberately and cannot
    // rely on a plain signed addition.
    top.Add(1);
    EXPECT_EQ(top.Value(), std::numeric_limits<std::int32_t>::min());
    top.Sub(1);
    EXPECT_EQ(top.Value(), std::numeric_limits<std::int32_t>::max());

    // 1, 0.5 and 1.5 are exact in binary, so the remainder can be compared with zero exactly.
    FloatWrapper charge(1.0f);
    EXPECT_FALSE(charge.SubWrapper(1.5f));
    charge.Add(0.5f);
    EXPECT_TRUE(charge.SubWrapper(1.5f));
    EXPECT_EQ(charge.Value(), 0.0f);
}

}  // namespace
}  // namespace norix
