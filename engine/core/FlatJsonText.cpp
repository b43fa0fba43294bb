/*
 * Prints a record made only of booleans, numbers and enumerations straight into a string, walking
 * its field table instead of building a document. WriteFlatJsonText checks and prints in the same
 * pass, so it may meet an unsuitable field after part of the text is already in the buffer. Its
 * false then makes WriteJsonText replace the buffer with ToJsonText's result. Values must come out
 * exactly as the document path prints them, so a change to number output there has to be matched
 * here.
 */
#include "engine/core/FlatJsonText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include <nlohmann/detail/conversions/to_chars.hpp>

#include "engine/core/Json.h"

namespace engine::detail {

namespace {

bool Flat(const FieldKind& kind) {
    switch (kind.tag) {
        case FieldKindTag::Bool:
        case FieldKindTag::Integer:
        case FieldKindTag::Floating:
        case FieldKindTag::Enum:
            return true;
        default:
            return false;
    }
}

// Accepts ASCII letters, digits and underscores, which can stand between quotes unescaped:
// "max_hp2" passes, while "max-hp" or a name with any non-ASCII byte does not.
bool Plain(std::string_view name) {
    for (const char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_') {
            return false;
        }
    }
    return true;
}

template <class I>
I Load(const void* field) {
    // Copying the bytes lets an enumeration be read as an integer of its size without breaking the
    // aliasing rules.
    I value;
    std::memcpy(&value, field, sizeof(I));
    return value;
}

// Widened as the document writer stores integers; char-sized ones print as numbers too.
void AppendInteger(std::string& out, const FieldKind& kind, const void* field) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion
    // cannot run out of room and its error code needs no check.
    std::array<char, 24> digits{};
    std::to_chars_result end{};
    if (kind.isSigned) {
        std::int64_t value = 0;
        // The width and sign must match the field: the byte 0xFF is -1 here but 255 in the
        // unsigned branch.
        switch (kind.size) {
            case 1:
                value = Load<std::int8_t>(field);
                break;
            case 2:
                value = Load<std::int16_t>(field);
                break;
            case 4:
                value = Load<std::int32_t>(field);
                break;
            default:
                value = Load<std::int64_t>(field);
                break;
        }
        end = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    } else {
        std::uint64_t value = 0;
        switch (kind.size) {
            case 1:
                value = Load<std::uint8_t>(field);
                break;
            case 2:
                value = Load<std::uint16_t>(field);
                break;
            case 4:
                value = Load<std::uint32_t>(field);
                break;
            default:
                value = Load<std::uint64_t>(field);
                break;
        }
        end = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    }
    out.append(digits.data(), end.ptr);
}

void AppendDouble(std::string& out, double value) {
    // JSON has no NaN or infinity, and the digit routine below accepts finite values only.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    std::array<char, 64> digits{};
    // This is the library's own routine for doubles, which keeps the text equal to a dumped
    // document; 1 prints as 1.0. It writes no terminator, so the returned pointer marks the end.
    char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), end);
}

// As the document writer stores each kind: enumerations as their underlying value.
void AppendScalar(std::string& out, const FieldKind& kind, const void* field) {
    switch (kind.tag) {
        case FieldKindTag::Bool:
            out += *static_cast<const bool*>(field) ? "true" : "false";
            return;
        case FieldKindTag::Floating:
            if (kind.size == sizeof(float)) {
                // Widened directly, 0.1f would print as 0.10000000149011612 instead of 0.1.
                AppendDouble(out, ShortestFloat(*static_cast<const float*>(field)));
            } else {
                AppendDouble(out, *static_cast<const double*>(field));
            }
            return;
        default:
            AppendInteger(out, kind, field);
            return;
    }
}

}  // namespace

bool WriteFlatJsonText(const FieldKind& kind, const void* record, std::string& out) {
    out.clear();
    out += '{';
    // Names the text needs no escaping for, each once (the document writer keeps one entry for
    // a repeated name, in its first place: that record takes the document path).
    std::array<std::string_view, 64> names{};
    std::size_t count = 0;
    for (const FieldEntry& entry : kind.table(record).fields) {
        // With 64 names stored, a 65th field stops here, before the store below could write past
        // the array.
        if (!Flat(*entry.kind) || count == names.size() || !Plain(entry.name)) {
            return false;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (names[i] == entry.name) {
                return false;
            }
        }
        names[count++] = entry.name;
        // The count already includes this field, so the comma starts with the second one:
        // {"a":1,"b":2}. A record without fields gives {}.
        if (count > 1) {
            out += ',';
        }
        out += '"';
        out += entry.name;
        out += "\":";
        AppendScalar(out, *entry.kind, static_cast<const char*>(record) + entry.offset);
    }
    out += '}';
    return true;
}

}  // namespace engine::detail
