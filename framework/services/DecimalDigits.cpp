#include "framework/services/DecimalDigits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace norix {

namespace {

// Digits of a plain decimal text "123.450" into digits and scale (no sign in the text).
void ReadPlain(std::string_view text, std::string& digits, int& scale) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    digits.assign(whole);
    digits.append(fraction);
    scale = static_cast<int>(whole.size());
    const std::size_t leading = std::min(digits.find_first_not_of('0'), digits.size());
    digits.erase(0, leading);
    scale -= static_cast<int>(leading);
}

}  // namespace

DecimalDigits DecimalDigits::Exact(const FormatArg& arg) {
    DecimalDigits number;
    if (arg.IsInteger()) {
        return Shortest(arg);
    }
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
    const int decimals = std::max(0, 53 - exponent - std::countr_zero(mantissa));
    std::string text(static_cast<std::size_t>(std::max(exponent, 0) / 3 + 4 + decimals), '\0');
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value,
                                       std::chars_format::fixed, decimals);
    ReadPlain(std::string_view(text.data(), static_cast<std::size_t>(written.ptr - text.data())),
              number._digits, number._scale);
    number.Trim();
    return number;
}

DecimalDigits DecimalDigits::Shortest(const FormatArg& arg) {
    DecimalDigits number;
    std::array<char, 40> buffer{};
    char* const first = buffer.data();
    char* const last = buffer.data() + buffer.size();
    if (arg.GetKind() == FormatArg::Kind::Unsigned || arg.GetKind() == FormatArg::Kind::Signed) {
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
        ReadPlain(std::string_view(first, static_cast<std::size_t>(written.ptr - first)),
                  number._digits, number._scale);
        number.Trim();
        return number;
    }
    const double value = arg.Floating();
    number._negative = std::signbit(value);
    if (value == 0.0 || !std::isfinite(value)) {
        return number;
    }
    const auto written =
        arg.GetKind() == FormatArg::Kind::Float
            ? std::to_chars(first, last, std::fabs(static_cast<float>(value)),
                            std::chars_format::scientific)
            : std::to_chars(first, last, std::fabs(value), std::chars_format::scientific);
    const std::string_view text(first, static_cast<std::size_t>(written.ptr - first));
    const std::size_t e = text.find('e');
    int exponent = 0;
    std::string_view exponentText = text.substr(e + 1);
    if (!exponentText.empty() && exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    for (const char c : text.substr(0, e)) {
        if (c != '.') {
            number._digits += c;
        }
    }
    number._scale = exponent + 1;
    number.Trim();
    return number;
}

void DecimalDigits::Trim() {
    while (!_digits.empty() && _digits.back() == '0') {
        _digits.pop_back();
    }
    if (_digits.empty()) {
        _scale = 0;
    }
}

void DecimalDigits::RoundAt(int keep) {
    if (keep >= Count()) {
        return;
    }
    if (keep < 0) {
        _digits.clear();
        Trim();
        return;
    }
    const bool up = _digits[static_cast<std::size_t>(keep)] >= '5';
    _digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        while (!_digits.empty() && _digits.back() == '9') {
            _digits.pop_back();
        }
        if (_digits.empty()) {
            _digits = "1";
            ++_scale;
        } else {
            ++_digits.back();
        }
    }
    Trim();
}

void DecimalDigits::MultiplyByPowerOfTen(int exponent) {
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
        out += DigitAt(i);
        const int left = count - i - 1;
        if (grouped && left > 0 && left % 3 == 0) {
            out += ',';
        }
    }
}

std::string DecimalDigits::IntegerDigits() const {
    std::string digits;
    for (int i = 0; i < _scale; ++i) {
        digits += DigitAt(i);
    }
    return digits;
}

void DecimalDigits::AppendFraction(std::string& out, int decimals) const {
    for (int i = 0; i < decimals; ++i) {
        out += DigitAt(_scale + i);
    }
}

}  // namespace norix
