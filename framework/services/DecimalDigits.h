#pragma once
// A number as decimal digits for formatting: sign, significant digits d1 d2 ... and a scale,
// the value being 0.d1d2... x 10^scale. Built from the exact binary value (so rounding sees the
// true digits) or from the shortest text that reads back.

#include <string>

#include "framework/services/FormatArg.h"

namespace norix {

class DecimalDigits {
public:
    // Every digit of the value; `arg` is a finite number.
    static DecimalDigits Exact(const FormatArg& arg);
    // The fewest digits that read back as the same value (integers: all of them).
    static DecimalDigits Shortest(const FormatArg& arg);

    bool IsNegative() const { return _negative; }
    bool IsZero() const { return _digits.empty(); }
    int Count() const { return static_cast<int>(_digits.size()); }
    int Scale() const { return _scale; }
    // '0' beyond the significant digits.
    char DigitAt(int index) const {
        return index >= 0 && index < Count() ? _digits[static_cast<std::size_t>(index)] : '0';
    }

    // Keeps the first `keep` digits, a midpoint going away from zero; `keep` may lie outside
    // the digits (at or below zero rounds above the leading digit).
    void RoundAt(int keep);
    void MultiplyByPowerOfTen(int exponent);

    // The integer part: "0" when the value is below one, with "," every three digits if asked.
    void AppendInteger(std::string& out, bool grouped) const;
    // The integer digits alone, empty when the value is below one.
    std::string IntegerDigits() const;
    // `decimals` digits after the point, zeros beyond the significant ones.
    void AppendFraction(std::string& out, int decimals) const;

private:
    DecimalDigits() = default;
    void Trim();

    bool _negative = false;
    std::string _digits;
    int _scale = 0;
};

}  // namespace norix
