#pragma once
// A number as decimal digits for formatting: sign, significant digits d1 d2 ... and a scale,
// the value being 0.d1d2... x 10^scale. Built from the exact binary value (so rounding sees the
// true digits) or from the shortest text that reads back. Held inline: formatting a number
// into a string with room to spare allocates nothing.

#include <array>
#include <string>
#include <string_view>

#include "framework/services/FormatArg.h"

namespace norix {

class DecimalDigits {
public:
    // Every digit of the value; `arg` is a finite number.
    static DecimalDigits Exact(const FormatArg& arg);
    // The fewest digits that read back as the same value (integers: all of them).
    static DecimalDigits Shortest(const FormatArg& arg);

    bool IsNegative() const { return _negative; }
    bool IsZero() const { return _count == 0; }
    int Count() const { return _count; }
    int Scale() const { return _scale; }
    // '0' beyond the significant digits.
    char DigitAt(int index) const {
        return index >= 0 && index < _count ? _digits[static_cast<std::size_t>(index)] : '0';
    }

    // Keeps the first `keep` digits, a midpoint going away from zero; `keep` may lie outside
    // the digits (at or below zero rounds above the leading digit).
    void RoundAt(int keep);
    void MultiplyByPowerOfTen(int exponent);

    // The integer part: "0" when the value is below one, with "," every three digits if asked.
    void AppendInteger(std::string& out, bool grouped) const;
    // `decimals` digits after the point, zeros beyond the significant ones.
    void AppendFraction(std::string& out, int decimals) const;

private:
    // A double has at most 767 significant decimal digits.
    static constexpr int kCapacity = 800;

    DecimalDigits() = default;
    // Takes a plain decimal text "123.450" without sign.
    void ReadPlain(std::string_view text);
    void Trim();

    bool _negative = false;
    int _count = 0;
    int _scale = 0;
    std::array<char, kCapacity> _digits;
};

}  // namespace norix
