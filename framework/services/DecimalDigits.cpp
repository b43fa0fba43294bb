/*
 * Turns numbers into decimal digits, rounds and scales them, and writes them out. Exact and
 * Shortest both produce a text with to_chars and pass it to ReadPlain, which stores the digits
 * without leading zeros and sets the scale. Trim then keeps one form for each value: no trailing
 * zeros, and zero as no digits with scale 0. Callers scale first, then round, then append; the
 * append methods write neither sign nor point.
 */
#include "framework/services/DecimalDigits.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace norix {

namespace {

// 309 integer digits, the point and 1074 decimals cover every finite double.
constexpr std::size_t kPlainCapacity = 1400;

}  // namespace

void DecimalDigits::ReadPlain(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    _count = 0;
    // Starts from the number of integer characters and loses one for each leading zero, on both
    // sides of the point. "0.00120" goes from 1 to -2 with the digits 12, which is 0.12 x 10^-2.
    _scale = static_cast<int>(whole.size());
    bool leading = true;
    for (const char c : text) {
        if (c == '.') {
            continue;
        }
        if (leading && c == '0') {
            --_scale;
            continue;
        }
        leading = false;
        if (_count < kCapacity) {
            _digits[static_cast<std::size_t>(_count++)] = c;
        }
    }
    Trim();
}

DecimalDigits DecimalDigits::Exact(const FormatArg& arg) {
    // The shortest form of an integer already holds all its digits.
    if (arg.IsInteger()) {
        return Shortest(arg);
    }
    DecimalDigits number;
    double value = arg.Floating();
    number._negative = std::signbit(value);
    value = std::fabs(value);
    if (value == 0.0 || !std::isfinite(value)) {
        return number;
    }
    // value = mantissa x 2^(exponent - 53): it has exactly as many decimals as binary fraction
    // bits, so printing that many is exact.
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    // For 0.375, frexp gives 0.75 and exponent -1; the mantissa ends in 51 zero bits, so 53 + 1 -
    // 51 = 3 decimals. Whole numbers come out at or below zero and are raised to 0.
    const int decimals = std::max(0, 53 - exponent - std::countr_zero(mantissa));
    std::array<char, kPlainCapacity> text;
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value,
                                       std::chars_format::fixed, decimals);
    number.ReadPlain(
        std::string_view(text.data(), static_cast<std::size_t>(written.ptr - text.data())));
    return number;
}

DecimalDigits DecimalDigits::Shortest(const FormatArg& arg) {
    DecimalDigits number;
    std::array<char, 40> buffer;
    char* const first = buffer.data();
    char* const last = buffer.data() + buffer.size();
    if (arg.IsInteger()) {
        std::uint64_t magnitude = 0;
        if (arg.GetKind() == FormatArg::Kind::Signed) {
            number._negative = arg.Signed() < 0;
            // The lowest value's magnitude does not fit its own type.
            magnitude = number._negative ? 0 - static_cast<std::uint64_t>(arg.Signed())
                                         : static_cast<std::uint64_t>(arg.Signed());
        } else {
            magnitude = arg.Unsigned();
        }
        const auto written = std::to_chars(first, last, magnitude);
        number.ReadPlain(std::string_view(first, static_cast<std::size_t>(written.ptr - first)));
        return number;
    }
    const double value = arg.Floating();
    number._negative = std::signbit(value);
    if (value == 0.0 || !std::isfinite(value)) {
        return number;
    }
    // A float must be printed as a float: 0.1f widened to double would need many more digits to
    // read back than "0.1".
    const auto written =
        arg.GetKind() == FormatArg::Kind::Float
            ? std::to_chars(first, last, std::fabs(static_cast<float>(value)),
                            std::chars_format::scientific)
            : std::to_chars(first, last, std::fabs(value), std::chars_format::scientific);
    // "d.ddde+XX": the mantissa's digits, then the exponent.
    const std::string_view text(first, static_cast<std::size_t>(written.ptr - first));
    const std::size_t e = text.find('e');
    std::string_view exponentText = text.substr(e + 1);
    // from_chars does not accept a leading plus sign.
    if (!exponentText.empty() && exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    number.ReadPlain(text.substr(0, e));
    // Replaces the scale ReadPlain took from the mantissa alone. 1234.5 is "1.2345e+03", so the
    // scale is 4: 0.12345 x 10^4.
    number._scale = exponent + 1;
    number.Trim();
    return number;
}

void DecimalDigits::Trim() {
    while (_count > 0 && _digits[static_cast<std::size_t>(_count - 1)] == '0') {
        --_count;
    }
    // IsZero looks only at the count, so a value rounded away counts as zero. The sign is kept,
    // and callers must check for zero before writing it.
    if (_count == 0) {
        _scale = 0;
    }
}

void DecimalDigits::RoundAt(int keep) {
    if (keep >= _count) {
        return;
    }
    // The rounding place lies more than one place above the leading digit, so the value is below a
    // tenth of a unit there: 0.05 to no decimals has keep = -1 and becomes zero.
    if (keep < 0) {
        _count = 0;
        Trim();
        return;
    }
    // The first dropped digit alone decides, as 5 or more means at least half. This is read before
    // the count is cut.
    const bool up = _digits[static_cast<std::size_t>(keep)] >= '5';
    _count = keep;
    if (up) {
        // A nine that takes the carry becomes a trailing zero, so it is simply dropped. 9.96 to
        // one decimal loses both nines and becomes a single 1 with the scale raised from 1 to 2,
        // which is 10.
        while (_count > 0 && _digits[static_cast<std::size_t>(_count - 1)] == '9') {
            --_count;
        }
        if (_count == 0) {
            _digits[0] = '1';
            _count = 1;
            ++_scale;
        } else {
            ++_digits[static_cast<std::size_t>(_count - 1)];
        }
    }
    Trim();
}

void DecimalDigits::MultiplyByPowerOfTen(int exponent) {
    // Zero must keep scale 0, or it would gain integer digits when written.
    if (!IsZero()) {
        _scale += exponent;
    }
}

void DecimalDigits::AppendInteger(std::string& out, bool grouped) const {
    const int count = std::max(_scale, 0);
    if (count == 0) {
        out += '0';
        return;
    }
    for (int i = 0; i < count; ++i) {
        // Places past the stored digits read as '0': the digits 12 with scale 4 give "1,200" when
        // grouped.
        out += DigitAt(i);
        const int left = count - i - 1;
        if (grouped && left > 0 && left % 3 == 0) {
            out += ',';
        }
    }
}

void DecimalDigits::AppendFraction(std::string& out, int decimals) const {
    for (int i = 0; i < decimals; ++i) {
        // A negative scale gives the zeros after the point: 0.05 has scale -1, so two decimals
        // read "05". Digits beyond `decimals` are cut, not rounded, so call RoundAt first.
        out += DigitAt(_scale + i);
    }
}

}  // namespace norix
