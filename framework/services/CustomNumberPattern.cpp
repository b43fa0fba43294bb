/*
 * Formats a decimal number by a custom pattern and appends the result to a string. Append splits
 * the pattern into sections, picks one by sign, has Analyse turn it into a Layout, then scales and
 * rounds the digits before Write produces the text. Analyse and Write both read the section
 * through Walk, so they agree on which characters are signs and which are literals. Scaling has to
 * come before rounding, and rounding before the test for zero, because both later steps look at
 * the value as it will be shown.
 */
#include "framework/services/CustomNumberPattern.h"

#include <algorithm>
#include <array>
#include <climits>

namespace norix {

namespace {

// The per mille sign as its three UTF-8 bytes. Walk matches them as a unit and reports them as the
// single character 'm'; a plain "m" in a pattern goes to onLiteral, so the two never mix.
constexpr std::string_view kPerMille = "\xE2\x80\xB0";

// Walks a section's characters, literals apart from the pattern's own signs.
template <class OnPattern, class OnLiteral>
void Walk(std::string_view section, OnPattern onPattern, OnLiteral onLiteral) {
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '\'' || c == '"') {
            // Quoted text is handed over whole and without its quotes. An unclosed quote runs to
            // the end of the section, and a backslash inside quotes is an ordinary character;
            // SplitSections follows the same rules.
            const std::size_t close = section.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? section.size() : close;
            onLiteral(section.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '\\') {
            // The escaped character becomes a literal even if it is a pattern sign. A lone
            // backslash at the end writes nothing.
            if (i + 1 < section.size()) {
                onLiteral(section.substr(i + 1, 1));
                ++i;
            }
        } else if (section.substr(i).starts_with(kPerMille)) {
            onPattern('m');
            i += kPerMille.size() - 1;
        } else if (c == '0' || c == '#' || c == '.' || c == ',' || c == '%') {
            onPattern(c);
        } else {
            onLiteral(section.substr(i, 1));
        }
    }
}

// Up to three sections split by unquoted ";".
int SplitSections(std::string_view pattern, std::array<std::string_view, 3>& sections) {
    int count = 0;
    std::size_t start = 0;
    char quote = 0;
    // Stops after two separators, so any further ";" stays inside the third section, where Walk
    // treats it as a literal.
    for (std::size_t i = 0; i < pattern.size() && count < 2; ++i) {
        const char c = pattern[i];
        if (quote != 0) {
            quote = c == quote ? 0 : quote;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            // Skips the escaped character, so that an escaped ";" does not split and an escaped
            // quote does not open quoted text.
            ++i;
        } else if (c == ';') {
            sections[static_cast<std::size_t>(count++)] = pattern.substr(start, i - start);
            start = i + 1;
        }
    }
    // The rest of the pattern is the last section. The count is therefore at least one, even for
    // an empty pattern.
    sections[static_cast<std::size_t>(count++)] = pattern.substr(std::min(start, pattern.size()));
    return count;
}

// What Analyse learns from one section. For "#,##0.0#" it holds 4 integer places, 2 fraction
// places, a minimum of 1 digit on either side of the point, and grouping.
struct Layout {
    int integerPlaces = 0;   // digit places before the point
    int fractionPlaces = 0;  // digit places after it
    int minInteger = 0;      // from the first "0" before the point
    int minFraction = 0;     // up to the last "0" after it
    bool grouped = false;
    int scale = 0;  // powers of ten from "%", per mille and the dividing commas
};

Layout Analyse(std::string_view section) {
    Layout layout;
    // Positions are counted in digit places, not characters: decimalPos, thousandPos, firstZero
    // and lastZero all hold the value digitCount had when the sign was met.
    int digitCount = 0;
    int decimalPos = -1;
    int firstZero = INT_MAX;
    int lastZero = -1;
    int thousandPos = -1;
    int thousandCount = 0;
    Walk(
        section,
        [&](char c) {
            switch (c) {
                case '0':
                    firstZero = std::min(firstZero, digitCount);
                    lastZero = digitCount;
                    ++digitCount;
                    break;
                case '#':
                    ++digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) {
                        decimalPos = digitCount;
                    }
                    break;
                case ',':
                    // A comma counts only after a digit place and before the point. Its role is
                    // known only once the next sign is seen: adjacent commas add to thousandCount,
                    // while a comma followed by more places turns out to be a separator. "0,0,"
                    // gives both grouping and one division by a thousand.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            layout.grouped = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    layout.scale += 2;
                    break;
                case 'm':
                    layout.scale += 3;
                    break;
                default:
                    break;
            }
        },
        [](std::string_view) {});
    if (decimalPos < 0) {
        decimalPos = digitCount;
    }
    if (thousandPos >= 0) {
        // The last run of commas stands right before the point, or at the end of a pattern without
        // one, so it divides: "0,," has two commas and gives a scale of -6.
        if (thousandPos == decimalPos) {
            layout.scale -= thousandCount * 3;
        } else {
            layout.grouped = true;
        }
    }
    layout.integerPlaces = decimalPos;
    layout.fractionPlaces = digitCount - decimalPos;
    // Places after the first "0" are mandatory too, even if written "#": "0##" asks for three
    // integer digits.
    layout.minInteger = firstZero < decimalPos ? decimalPos - firstZero : 0;
    layout.minFraction = lastZero >= decimalPos ? lastZero - decimalPos + 1 : 0;
    return layout;
}

void Write(std::string& out, const DecimalDigits& number, std::string_view section,
           const Layout& layout, bool withSign) {
    // The integer digits, led by zeros up to the pattern's minimum.
    const int integerDigits = std::max(number.Scale(), 0);
    // A value below one has no integer digits of its own, so its leading "0" comes only from this
    // padding: 0.5 reads "0.5" with "0.0" but ".5" with "#.0".
    const int padding = std::max(layout.minInteger - integerDigits, 0);
    const int integerCount = integerDigits + padding;
    auto integerDigit = [&](int index) {
        return index < padding ? '0' : number.DigitAt(index - padding);
    };
    auto fractionDigit = [&](int index) { return number.DigitAt(number.Scale() + index); };
    int shownFraction = layout.fractionPlaces;
    // Drops optional trailing zeros down to the minimum: 1.5 with "0.0##" starts at three decimals
    // and ends at one.
    while (shownFraction > layout.minFraction && fractionDigit(shownFraction - 1) == '0') {
        --shownFraction;
    }

    int emitted = 0;
    auto emitInteger = [&](int upTo) {
        // `emitted` is shared by all calls, so each integer digit is written once and later calls
        // continue from there. The comma depends on the digits still to come, not on where the
        // pattern had its comma.
        for (; emitted < upTo; ++emitted) {
            out += integerDigit(emitted);
            const int left = integerCount - emitted - 1;
            if (layout.grouped && left > 0 && left % 3 == 0) {
                out += ',';
            }
        }
    };
    if (withSign) {
        out += '-';
    }
    int integerPlace = 0;
    int fractionPlace = 0;
    bool afterPoint = false;
    const bool hasPlaces = layout.integerPlaces + layout.fractionPlaces > 0;
    Walk(
        section,
        [&](char c) {
            switch (c) {
                case '0':
                case '#':
                    if (!afterPoint) {
                        // The first place takes every digit the pattern has no place for.
                        const int fromRight = layout.integerPlaces - integerPlace++;
                        // 12345 with "00-00" has five digits for four places: the first place
                        // writes "12", the next "3", then the literal and "45", giving "123-45".
                        // With too few digits the target falls below `emitted` and a "#" writes
                        // nothing.
                        emitInteger(std::max(emitted, integerCount - fromRight + 1));
                    } else if (fractionPlace < shownFraction) {
                        out += fractionDigit(fractionPlace++);
                    }
                    break;
                case '.':
                    if (!afterPoint) {
                        afterPoint = true;
                        // Integer digits not yet written must come out before the point, as in
                        // ".00", which has no integer place.
                        emitInteger(integerCount);
                        if (shownFraction > 0) {
                            out += '.';
                        }
                    }
                    break;
                case '%':
                    out += '%';
                    break;
                case 'm':
                    out += kPerMille;
                    break;
                default:
                    break;
            }
        },
        [&](std::string_view literal) { out += literal; });
    if (hasPlaces) {
        emitInteger(integerCount);
    }
}

}  // namespace

void CustomNumberPattern::Append(std::string& out, DecimalDigits number, std::string_view pattern) {
    std::array<std::string_view, 3> sections{};
    const int count = SplitSections(pattern, sections);
    std::size_t chosen = 0;
    if (number.IsNegative() && !number.IsZero() && count >= 2 && !sections[1].empty()) {
        chosen = 1;
    }
    Layout layout = Analyse(sections[chosen]);
    // 0.125 with "0.0%" becomes 12.5 here and is then rounded to one decimal, giving "12.5%".
    // `number` is a copy, so the caller's value stays as it was.
    number.MultiplyByPowerOfTen(layout.scale);
    number.RoundAt(number.Scale() + layout.fractionPlaces);
    // Tested after rounding, so 0.004 with "0.00;-0.00;none" reads "none". The new layout's scale
    // need not be applied, as zero stays zero.
    if (number.IsZero() && count == 3 && !sections[2].empty()) {
        chosen = 2;
        layout = Analyse(sections[chosen]);
    }
    // A negative section carries its own sign, and a value that rounds to zero shows none.
    const bool withSign = chosen == 0 && number.IsNegative() && !number.IsZero();
    Write(out, number, sections[chosen], layout, withSign);
}

}  // namespace norix
