/*
 * Writes numbers as text from the decimal digits that DecimalDigits supplies, exact or shortest.
 * Append sorts the request first: non-numbers and empty specifiers go to AppendDefault, a letter
 * with up to two digits to AppendStandard, the rest to CustomNumberPattern. Infinities and NaN are
 * written before digits are asked for, so the digit code deals with finite values. Where digits
 * are rounded, that happens before the sign and exponent are written, because both depend on the
 * result.
 */
#include "framework/services/NumberFormatter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "framework/services/CustomNumberPattern.h"
#include "framework/services/DecimalDigits.h"

namespace norix {

namespace {

constexpr int kMaxPrecision = 99;
// The largest scale, that is the count of integer digits, still written plainly: 123456789012345
// has 15 and stays plain, while 1e15 has 16 and becomes 1E+15.
constexpr int kDoubleScientificFrom = 15;
constexpr int kFloatScientificFrom = 7;

bool Fail(std::string* error, std::string_view why) {
    if (error != nullptr) {
        *error = why;
    }
    return false;
}

void AppendNonFinite(std::string& out, double value) {
    // NaN fails every ordering comparison, so without this test it would come out as Infinity.
    if (std::isnan(value)) {
        out += "NaN";
    } else {
        out += value < 0 ? "-Infinity" : "Infinity";
    }
}

// The sign is written for zero and positive exponents too, and zeros fill up to minDigits: 5 with
// two digits gives E+05. A longer exponent is written in full.
void AppendExponent(std::string& out, int exponent, char letter, int minDigits) {
    out += letter;
    out += exponent < 0 ? '-' : '+';
    std::array<char, 12> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                       exponent < 0 ? -exponent : exponent);
    const auto length = static_cast<int>(written.ptr - buffer.data());
    out.append(static_cast<std::size_t>(std::max(0, minDigits - length)), '0');
    out.append(buffer.data(), written.ptr);
}

// d.ddd followed by the exponent; the digits are already rounded.
void AppendScientific(std::string& out, const DecimalDigits& number, int decimals, bool keepZeros,
                      char letter, int minExponentDigits) {
    if (number.IsNegative() && !number.IsZero()) {
        out += '-';
    }
    out += number.DigitAt(0);
    // Without keepZeros the digits held decide the length and decimals is ignored. With it,
    // DigitAt is read past Count() and has to supply zeros there, as when 1234.5 under E becomes
    // 1.234500E+003.
    const int shown = keepZeros ? decimals : std::max(0, number.Count() - 1);
    if (shown > 0) {
        out += '.';
        for (int i = 1; i <= shown; ++i) {
            out += number.DigitAt(i);
        }
    }
    // The scale puts the point before the first digit and this form puts it after, hence one less:
    // 1234.5 has scale 4 and exponent 3. Zero gets exponent 0 whatever its scale.
    AppendExponent(out, number.IsZero() ? 0 : number.Scale() - 1, letter, minExponentDigits);
}

// The general form of already rounded digits: plain, or with an exponent when the number is
// too large or too small to read plainly.
void AppendGeneral(std::string& out, const DecimalDigits& number, int scientificFrom, char letter) {
    const int scale = number.Scale();
    // Scale -3 is the last small one written plainly: 0.0001 has it, while 0.00001 has -4 and
    // turns into 1E-05.
    if (!number.IsZero() && (scale > scientificFrom || scale < -3)) {
        AppendScientific(out, number, 0, false, letter, 2);
        return;
    }
    if (number.IsNegative() && !number.IsZero()) {
        out += '-';
    }
    number.AppendInteger(out, false);
    // Digits beyond the scale form the fraction. A negative scale first needs that many zeros
    // after the point: 0.0012 has the digits 12 and scale -2, so two zeros go before them.
    if (number.Count() > std::max(scale, 0)) {
        out += '.';
        for (int i = std::min(scale, 0); i < 0; ++i) {
            out += '0';
        }
        for (int i = std::max(scale, 0); i < number.Count(); ++i) {
            out += number.DigitAt(i);
        }
    }
}

void AppendFixed(std::string& out, DecimalDigits number, int decimals, bool grouped,
                 std::string_view suffix = {}) {
    // RoundAt takes a count of significant digits, so the integer digits are added to the
    // decimals: 12.346 with two decimals keeps 2 + 2 digits, 12.35. The sign is tested afterwards,
    // so -0.001 comes out as 0.00 with no minus.
    number.RoundAt(number.Scale() + decimals);
    if (number.IsNegative() && !number.IsZero()) {
        out += '-';
    }
    number.AppendInteger(out, grouped);
    if (decimals > 0) {
        out += '.';
        number.AppendFraction(out, decimals);
    }
    out += suffix;
}

// The bits of the value in its own width, for X. Converting to 64 bits extends the sign, so
// narrower types are masked: -1 of 32 bits gives FFFFFFFF, not sixteen Fs. Full-width values skip
// the mask because a shift by 64 is undefined.
std::uint64_t TwosComplement(const FormatArg& arg) {
    if (arg.GetKind() == FormatArg::Kind::Unsigned) {
        return arg.Unsigned();
    }
    const auto raw = static_cast<std::uint64_t>(arg.Signed());
    return arg.Bits() >= 64 ? raw : raw & ((std::uint64_t{1} << arg.Bits()) - 1);
}

// The minus does not count toward minDigits: -5 under D3 becomes -005. Digits beyond the minimum
// are kept.
void AppendPadded(std::string& out, std::string_view digits, bool negative, int minDigits) {
    if (negative) {
        out += '-';
    }
    out.append(static_cast<std::size_t>(std::max(0, minDigits - static_cast<int>(digits.size()))),
               '0');
    out += digits;
}

// Expects a finite number, since Append has already dealt with infinities and NaN. Both failures
// are found before anything is written, so out is unchanged when this returns false.
bool AppendStandard(std::string& out, const FormatArg& arg, char letter,
                    std::optional<int> precision, std::string* error) {
    // Clearing this bit turns an ASCII small letter into its capital, and IsStandard lets only
    // letters through. The case of the letter itself still matters to the output of X, E and G.
    const char upper = static_cast<char>(letter & ~0x20);
    switch (upper) {
        case 'D':
        case 'X': {
            if (!arg.IsInteger()) {
                return Fail(error, "the specifier suits integers only");
            }
            // Holds the longest case, the 20 decimal digits of the largest 64-bit value.
            std::array<char, 24> buffer{};
            char* end = nullptr;
            bool negative = false;
            if (upper == 'X') {
                end = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                    TwosComplement(arg), 16)
                          .ptr;
                if (letter == 'X') {
                    std::transform(buffer.data(), end, buffer.data(),
                                   [](char c) { return c >= 'a' ? static_cast<char>(c - 32) : c; });
                }
            } else if (arg.GetKind() == FormatArg::Kind::Unsigned) {
                end =
                    std::to_chars(buffer.data(), buffer.data() + buffer.size(), arg.Unsigned()).ptr;
            } else {
                negative = arg.Signed() < 0;
                // The magnitude of the lowest value does not fit its own type.
                const std::uint64_t magnitude = negative
                                                    ? 0 - static_cast<std::uint64_t>(arg.Signed())
                                                    : static_cast<std::uint64_t>(arg.Signed());
                end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude).ptr;
            }
            AppendPadded(out, std::string_view(buffer.data(), end - buffer.data()), negative,
                         precision.value_or(0));
            return true;
        }
        case 'F':
            AppendFixed(out, DecimalDigits::Exact(arg), precision.value_or(2), false);
            return true;
        case 'N':
            AppendFixed(out, DecimalDigits::Exact(arg), precision.value_or(2), true);
            return true;
        case 'P': {
            DecimalDigits number = DecimalDigits::Exact(arg);
            // The shift is made on the decimal digits, so no binary rounding creeps in as it could
            // with value * 100. 0.256 ends up as "25.60 %".
            number.MultiplyByPowerOfTen(2);
            AppendFixed(out, std::move(number), precision.value_or(2), true, " %");
            return true;
        }
        case 'E': {
            const int decimals = precision.value_or(6);
            DecimalDigits number = DecimalDigits::Exact(arg);
            // One digit before the point plus the decimals after it.
            number.RoundAt(decimals + 1);
            AppendScientific(out, number, decimals, true, letter, 3);
            return true;
        }
        case 'G':
        case 'R': {
            // R ignores its precision, and G0 counts as G. Only a bare g on a floating value needs
            // its own path, since AppendDefault writes a capital E.
            if (upper == 'R' || precision.value_or(0) == 0) {
                if (upper == 'G' && letter == 'g' && arg.IsFloating()) {
                    AppendGeneral(out, DecimalDigits::Shortest(arg),
                                  arg.GetKind() == FormatArg::Kind::Float ? kFloatScientificFrom
                                                                          : kDoubleScientificFrom,
                                  'e');
                } else {
                    NumberFormatter::AppendDefault(out, arg);
                }
                return true;
            }
            DecimalDigits number = DecimalDigits::Exact(arg);
            // The precision is both the number of digits kept and the limit of the plain form:
            // under G5, 12345.6 gives 12346, while 123456 has scale 6 and gives 1.2346E+05.
            number.RoundAt(*precision);
            AppendGeneral(out, number, *precision, letter == 'g' ? 'e' : 'E');
            return true;
        }
        default:
            return Fail(error, "unknown format specifier");
    }
}

// A letter and at most two digits is a standard specifier; anything else is a pattern.
bool IsStandard(std::string_view specifier, std::optional<int>& precision) {
    // front() needs a non-empty specifier, which Append makes sure of.
    const char first = specifier.front();
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))) {
        return false;
    }
    const std::string_view digits = specifier.substr(1);
    if (digits.size() > 2 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    // A bare letter leaves precision empty, so each specifier can choose its own default: two
    // decimals for F, six for E.
    if (!digits.empty()) {
        int value = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        precision = std::min(value, kMaxPrecision);
    }
    return true;
}

}  // namespace

void NumberFormatter::AppendDefault(std::string& out, const FormatArg& arg) {
    switch (arg.GetKind()) {
        case FormatArg::Kind::Signed:
        case FormatArg::Kind::Unsigned: {
            std::array<char, 24> buffer{};
            const auto written =
                arg.GetKind() == FormatArg::Kind::Signed
                    ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), arg.Signed())
                    : std::to_chars(buffer.data(), buffer.data() + buffer.size(), arg.Unsigned());
            out.append(buffer.data(), written.ptr);
            return;
        }
        case FormatArg::Kind::Float:
        case FormatArg::Kind::Double:
            if (!std::isfinite(arg.Floating())) {
                AppendNonFinite(out, arg.Floating());
                return;
            }
            AppendGeneral(out, DecimalDigits::Shortest(arg),
                          arg.GetKind() == FormatArg::Kind::Float ? kFloatScientificFrom
                                                                  : kDoubleScientificFrom,
                          'E');
            return;
        case FormatArg::Kind::Bool:
            out += arg.Bool() ? "True" : "False";
            return;
        case FormatArg::Kind::Text:
            out += arg.Text();
            return;
    }
}

bool NumberFormatter::Append(std::string& out, const FormatArg& arg, std::string_view specifier,
                             std::string* error) {
    if (!arg.IsNumber()) {
        // Texts and truth values have no number formats: the specifier is ignored.
        AppendDefault(out, arg);
        return true;
    }
    if (specifier.empty()) {
        AppendDefault(out, arg);
        return true;
    }
    std::optional<int> precision;
    if (IsStandard(specifier, precision)) {
        // D and X refuse infinities and NaN just as they refuse other floating values.
        if (arg.IsFloating() && !std::isfinite(arg.Floating())) {
            const char upper = static_cast<char>(specifier.front() & ~0x20);
            if (upper == 'D' || upper == 'X') {
                return Fail(error, "the specifier suits integers only");
            }
            AppendNonFinite(out, arg.Floating());
            return true;
        }
        return AppendStandard(out, arg, specifier.front(), precision, error);
    }
    // The pattern has no effect on these values: NaN under "0.00" is still written NaN.
    if (arg.IsFloating() && !std::isfinite(arg.Floating())) {
        AppendNonFinite(out, arg.Floating());
        return true;
    }
    CustomNumberPattern::Append(out, DecimalDigits::Exact(arg), specifier);
    return true;
}

}  // namespace norix
