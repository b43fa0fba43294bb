/*
 * Converts UTF-8 text to upper case by decoding one code point at a time, mapping it and encoding
 * the result. Letters with a special mapping are looked up first, the rest go through a table of
 * runs, and ASCII skips both tables. Both lookups are binary searches, so the tables must stay
 * sorted.
 */
#include "framework/services/TextCase.h"

#include <algorithm>
#include <iterator>

#include "framework/services/UpperCaseTable.h"

namespace norix {

namespace {

// The code point at `i` and its length in bytes; length 0 for an invalid sequence.
char32_t Decode(std::string_view text, std::size_t i, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    int extra = 0;
    char32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        length = 0;
        return 0;
    }
    // The last continuation byte must lie inside the text: a three-byte lead at index 4 of a
    // 6-byte text needs index 6 and is refused.
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
        length = 0;
        return 0;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) {
            length = 0;
            return 0;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not characters.
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // For example, C0 AF decodes to 0x2F, below the two-byte minimum of 0x80, so it is refused.
    if (value < kMinimum[extra] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) {
        length = 0;
        return 0;
    }
    length = static_cast<std::size_t>(extra) + 1;
    return value;
}

// Inverse of Decode for valid code points: 0x42F gives 0xC0 | 0x10 = D0, then 0x80 | 0x2F = AF.
void Encode(std::string& out, char32_t value) {
    if (value < 0x80) {
        out += static_cast<char>(value);
    } else if (value < 0x800) {
        out += static_cast<char>(0xC0 | (value >> 6));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        out += static_cast<char>(0xE0 | (value >> 12));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (value >> 18));
        out += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    }
}

const detail::UpperSpecial* FindSpecial(char32_t letter) {
    const auto* const end = std::end(detail::kUpperSpecials);
    // Finds the first entry not below the letter, which may be a later letter or the end; hence
    // the check for equality after it.
    const auto* found = std::lower_bound(
        std::begin(detail::kUpperSpecials), end, letter,
        [](const detail::UpperSpecial& entry, char32_t value) { return entry.letter < value; });
    return found != end && found->letter == letter ? found : nullptr;
}

}  // namespace

char32_t TextCase::ToUpperSimple(char32_t letter) {
    const auto* const begin = std::begin(detail::kUpperRuns);
    const auto* const end = std::end(detail::kUpperRuns);
    // The last run that starts at or before the letter.
    const auto* after = std::upper_bound(
        begin, end, letter,
        [](char32_t value, const detail::UpperRun& run) { return value < run.first; });
    if (after == begin) {
        return letter;
    }
    const detail::UpperRun& run = *(after - 1);
    // A run covers first, first + step and so on up to last; letters between the steps stay
    // unchanged. With first 0x430, last 0x44F, step 1 and offset -32, 0x44F would become 0x42F.
    // Only this one run is examined, so runs must not overlap.
    if (letter > run.last || (letter - run.first) % run.step != 0) {
        return letter;
    }
    return static_cast<char32_t>(static_cast<std::int32_t>(letter) + run.offset);
}

std::string TextCase::ToUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t length = 0;
        const char32_t letter = Decode(text, i, length);
        if (length == 0) {
            // Copies a single byte and resumes at the next one, so a broken sequence does not
            // swallow what follows: in C3 41 the C3 is copied and the 41 is still read as a
            // letter.
            out += text[i++];
            continue;
        }
        i += length;
        if (letter < 0x80) {
            out += static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 32 : letter);
            continue;
        }
        // Must precede the simple mapping, which can return only one character.
        if (const detail::UpperSpecial* special = FindSpecial(letter)) {
            for (const char32_t part : special->upper) {
                // Zero marks an unused slot in a mapping shorter than the array.
                if (part != 0) {
                    Encode(out, part);
                }
            }
            continue;
        }
        Encode(out, ToUpperSimple(letter));
    }
    return out;
}

}  // namespace norix
