// The JSON reading, writing and cloning of every field kind, once for the whole program. Reading
// is forgiving: absent keys keep values, unknown keys and wrong-typed values are ignored, and a
// throwing codec costs only its own field.

#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "engine/core/Reflection.h"

namespace engine::detail {

namespace {

// Indexed by component position, so a Components kind may have at most four; one with two uses x
// and y.
constexpr std::string_view kComponentNames[4] = {"x", "y", "z", "w"};

// Stores `value` only if S can hold it. std::in_range compares the mathematical values, so for a
// uint8_t both -1 and 300 are refused instead of wrapping to 255 and 44.
template <class S, class I, class V>
bool StoreIfInRange(V value, I& out) {
    if (!std::in_range<S>(value)) {
        return false;
    }
    out = static_cast<I>(value);
    return true;
}

// Any JSON number into an integer: floats round toward zero, out-of-range leaves `out` alone.
template <class I>
bool ReadInteger(const nlohmann::json& j, I& out) {
    using S = I;
    // Tested before is_number_integer, which is also true for unsigned numbers: a value above the
    // int64_t maximum would turn negative if it were fetched as signed.
    if (j.is_number_unsigned()) {
        return StoreIfInRange<S>(j.get<std::uint64_t>(), out);
    }
    if (j.is_number_integer()) {
        return StoreIfInRange<S>(j.get<std::int64_t>(), out);
    }
    if (j.is_number_float()) {
        // Truncating before the range test lets fractions just outside the range in: 255.9 fits a
        // uint8_t as 255, and -0.5 becomes negative zero, which passes the unsigned lower bound.
        const double v = std::trunc(j.get<double>());
        // Powers of two are exact in a double, so the bounds compare without rounding.
        const double high = std::ldexp(1.0, std::numeric_limits<S>::digits);
        // The upper bound is exclusive and the lower inclusive: int8_t has 7 digits, giving -128
        // up to but not including 128, and uint8_t has 8, giving 0 up to but not including 256.
        const double low = std::is_signed_v<S> ? -high : 0.0;
        // Written as a negated "inside" test so that NaN, for which both comparisons are false, is
        // refused too. The cast below is undefined for a value outside the range, so it must stay
        // behind this check.
        if (!(v >= low && v < high)) {
            return false;
        }
        out = static_cast<I>(static_cast<S>(v));
        return true;
    }
    return false;
}

// The integer at `field` (`size` bytes, signed or not) read in place; char-sized and enum
// storage go through their same-size standard integer.
template <class I>
bool ReadIntegerAt(const nlohmann::json& j, void* field) {
    I value;
    std::memcpy(&value, field, sizeof(I));
    if (!ReadInteger(j, value)) {
        return false;
    }
    std::memcpy(field, &value, sizeof(I));
    return true;
}

// Turns the size and sign known only at run time into a concrete integer type. The accepted range
// is that of the storage: one unsigned byte takes 0 to 255, one signed byte -128 to 127.
bool ReadIntegerField(const nlohmann::json& j, std::size_t size, bool isSigned, void* field) {
    switch (size) {
        case 1:
            return isSigned ? ReadIntegerAt<std::int8_t>(j, field)
                            : ReadIntegerAt<std::uint8_t>(j, field);
        case 2:
            return isSigned ? ReadIntegerAt<std::int16_t>(j, field)
                            : ReadIntegerAt<std::uint16_t>(j, field);
        case 4:
            return isSigned ? ReadIntegerAt<std::int32_t>(j, field)
                            : ReadIntegerAt<std::uint32_t>(j, field);
        // Sizes must be 1, 2, 4 or 8, since whatever reaches this case has eight bytes read and
        // written.
        default:
            return isSigned ? ReadIntegerAt<std::int64_t>(j, field)
                            : ReadIntegerAt<std::uint64_t>(j, field);
    }
}

template <class I>
I LoadInteger(const void* field) {
    I value;
    std::memcpy(&value, field, sizeof(I));
    return value;
}

// Widened as the document keeps integers.
template <class J>
J WriteIntegerField(std::size_t size, bool isSigned, const void* field) {
    switch (size) {
        case 1:
            // The sign decides how the same bits are widened: the byte 0xC8 is written as -56 when
            // signed and as 200 when not.
            return isSigned ? J(static_cast<std::int64_t>(LoadInteger<std::int8_t>(field)))
                            : J(static_cast<std::uint64_t>(LoadInteger<std::uint8_t>(field)));
        case 2:
            return isSigned ? J(static_cast<std::int64_t>(LoadInteger<std::int16_t>(field)))
                            : J(static_cast<std::uint64_t>(LoadInteger<std::uint16_t>(field)));
        case 4:
            return isSigned ? J(static_cast<std::int64_t>(LoadInteger<std::int32_t>(field)))
                            : J(static_cast<std::uint64_t>(LoadInteger<std::uint32_t>(field)));
        default:
            return isSigned ? J(LoadInteger<std::int64_t>(field))
                            : J(LoadInteger<std::uint64_t>(field));
    }
}

// Takes integers as well as floats, so a plain 3 in the text sets a float field to 3.0.
template <class F>
bool ReadFloating(const nlohmann::json& j, F& out) {
    if (!j.is_number()) {
        return false;
    }
    const double v = j.get<double>();
    // Refuses a finite number too large for F, such as 1e39 for a float, because the narrowing
    // cast would be undefined. Infinity and NaN skip the test and are stored as they are.
    if (std::isfinite(v) && std::abs(v) > static_cast<double>(std::numeric_limits<F>::max())) {
        return false;
    }
    out = static_cast<F>(v);
    return true;
}

// Offsets count bytes, hence the char pointer.
char* At(void* base, std::size_t offset) {
    return static_cast<char*>(base) + offset;
}
const char* At(const void* base, std::size_t offset) {
    return static_cast<const char*>(base) + offset;
}

// Walks the table and not the JSON object, which is why unknown keys pass unseen and fields are
// read in table order, whatever the order in the text.
void ReadRecordFields(const nlohmann::json& object, const FieldTable& table, void* record,
                      JsonReadContext& ctx) {
    for (const FieldEntry& entry : table.fields) {
        const auto it = object.find(entry.name);
        if (it == object.end()) {
            continue;
        }
        // One bad field (a throwing codec) must not cost the rest of the record.
        try {
            // A value of the wrong kind (or an unknown enumeration name) keeps the field, or in
            // a list that element, as it was; say so, or an authoring slip passes silently.
            if (!ReadField(*it, *entry.kind, At(record, entry.offset), ctx)) {
                ReportReadError(ctx, entry.name,
                                "a value of the wrong kind; what it would set keeps its value");
            }
        } catch (const std::exception& e) {
            // Nothing is rolled back: whatever the field's reader had stored before it threw
            // stays.
            ReportReadError(ctx, entry.name, e.what());
        }
    }
}

template <class J>
J Write(const FieldKind& kind, const void* field, JsonWriteContext& ctx);

// Carries Write's locals through the untyped `user` pointer of forEach, as the callback there
// captures nothing. It points into Write's stack frame, so it is good only during that call.
template <class J>
struct MapWriteState {
    J* out;
    const FieldKind* element;
    JsonWriteContext* ctx;
};

// Builds the value from the inside out, calling itself with the element's kind until it reaches a
// scalar or a codec. J is the kind of document: nlohmann::json sorts object keys, ordered_json
// keeps them as inserted.
template <class J>
J Write(const FieldKind& kind, const void* field, JsonWriteContext& ctx) {
    switch (kind.tag) {
        case FieldKindTag::Codec: {
            nlohmann::json out;
            kind.write(kind, out, field, ctx);
            if constexpr (std::is_same_v<J, nlohmann::json>) {
                return out;
            } else {
                // Codecs write plain nlohmann::json only, so the result is converted here, and
                // keys inside a codec's own objects stay sorted even in an ordered document.
                return J(out);
            }
        }
        case FieldKindTag::Record: {
            J out = J::object();
            for (const FieldEntry& entry : kind.table(field).fields) {
                // An exception stops at the nearest enclosing record. If a codec throws for one
                // element of a list field, that whole list is written as null, while the record's
                // other fields are still written.
                try {
                    out[entry.name] = Write<J>(*entry.kind, At(field, entry.offset), ctx);
                } catch (const std::exception& e) {
                    ReportWriteError(entry.name, e.what());
                    out[entry.name] = nullptr;
                }
            }
            return out;
        }
        case FieldKindTag::Json:
            return J(*static_cast<const nlohmann::json*>(field));
        case FieldKindTag::Bool:
            return J(*static_cast<const bool*>(field));
        case FieldKindTag::Integer:
        case FieldKindTag::Enum:
            // Enumerations are written as numbers even when the kind has fromName; ReadField takes
            // a number back as well as a name.
            return WriteIntegerField<J>(kind.size, kind.isSigned, field);
        case FieldKindTag::Floating:
            if (kind.size == sizeof(float)) {
                // 0.1f is written as 0.1, not 0.10000000149011612
                return J(ShortestFloat(*static_cast<const float*>(field)));
            }
            return J(*static_cast<const double*>(field));
        case FieldKindTag::String:
            return J(*static_cast<const std::string*>(field));
        case FieldKindTag::Components: {
            J out = J::object();
            for (std::size_t i = 0; i < kind.count; ++i) {
                // Each component has its own offset, so the members need not lie side by side or
                // in x, y, z, w order.
                out[kComponentNames[i]] = Write<J>(*kind.element, At(field, kind.offsets[i]), ctx);
            }
            return out;
        }
        case FieldKindTag::Vector: {
            J out = J::array();
            const std::size_t size = kind.ops.size(field);
            for (std::size_t i = 0; i < size; ++i) {
                // The element type is unknown here, so size and addresses come from the kind's own
                // `ops` functions.
                out.push_back(Write<J>(*kind.element, kind.ops.constAt(field, i), ctx));
            }
            return out;
        }
        case FieldKindTag::VectorBool: {
            J out = J::array();
            // std::vector<bool> packs its elements into bits, so there is no address to hand to
            // Write as the Vector case does.
            for (const bool element : *static_cast<const std::vector<bool>*>(field)) {
                out.push_back(J(element));
            }
            return out;
        }
        case FieldKindTag::Array: {
            J out = J::array();
            for (std::size_t i = 0; i < kind.count; ++i) {
                // The element's size serves as the stride and must be its full sizeof: with 4-byte
                // floats, element 2 is read at byte 8.
                out.push_back(Write<J>(*kind.element, At(field, i * kind.element->size), ctx));
            }
            return out;
        }
        case FieldKindTag::Map: {
            J out = J::object();
            MapWriteState<J> state{&out, kind.element, &ctx};
            kind.ops.forEach(field, &state,
                             [](void* user, const std::string& key, const void* element) {
                                 auto& s = *static_cast<MapWriteState<J>*>(user);
                                 (*s.out)[key] = Write<J>(*s.element, element, *s.ctx);
                             });
            return out;
        }
        case FieldKindTag::Optional:
            // An empty optional becomes null, the value on which ReadField clears one.
            return kind.ops.has(field) ? Write<J>(*kind.element, kind.ops.constAt(field, 0), ctx)
                                       : J(nullptr);
    }
    return J();
}

// Holds the map's whole kind, not just its element as MapWriteState does, because the callback
// also needs `ops.slot` to reach the target's entry.
struct MapCloneState {
    void* target;
    const FieldKind* kind;
    CloneContext* ctx;
};

}  // namespace

// Returns false when the JSON value has the wrong type for the kind (then `field` is unchanged).
bool ReadField(const nlohmann::json& j, const FieldKind& kind, void* field, JsonReadContext& ctx) {
    switch (kind.tag) {
        case FieldKindTag::Codec:
            return kind.read(kind, j, field, ctx);
        case FieldKindTag::Record:
            if (!j.is_object()) {
                return false;
            }
            // The answer stays true even if fields inside were refused. ReadRecordFields has
            // already reported them by name, and a false here would make an enclosing record
            // report the same slip again.
            ReadRecordFields(j, kind.table(field), field, ctx);
            return true;
        case FieldKindTag::Json:
            *static_cast<nlohmann::json*>(field) = j;  // kept as is, null included
            return true;
        case FieldKindTag::Bool:
            if (!j.is_boolean()) {
                return false;
            }
            *static_cast<bool*>(field) = j.get<bool>();
            return true;
        case FieldKindTag::Integer:
            return ReadIntegerField(j, kind.size, kind.isSigned, field);
        case FieldKindTag::Floating:
            if (kind.size == sizeof(float)) {
                return ReadFloating(j, *static_cast<float*>(field));
            }
            return ReadFloating(j, *static_cast<double*>(field));
        case FieldKindTag::Enum:
            // A string for an enumeration without fromName falls through to the integer reader,
            // which refuses it. Numbers are checked against the storage's range only, not against
            // the named values.
            if (kind.fromName != nullptr && j.is_string()) {
                return kind.fromName(j.get_ref<const std::string&>(), field);
            }
            return ReadIntegerField(j, kind.size, kind.isSigned, field);
        case FieldKindTag::String:
            if (!j.is_string()) {
                return false;
            }
            *static_cast<std::string*>(field) = j.get_ref<const std::string&>();
            return true;
        case FieldKindTag::Components:
            // By name ({"x":..}) or by position ([x, y, ..]); missing ones keep their values.
            if (j.is_object()) {
                bool all = true;
                for (std::size_t i = 0; i < kind.count; ++i) {
                    const auto it = j.find(kComponentNames[i]);
                    if (it != j.end()) {
                        // The &= does not short-circuit, so one refused component does not stop
                        // the rest: for two floats, {"x": "a", "y": 2} keeps x, sets y to 2 and
                        // answers false.
                        all &= ReadField(*it, *kind.element, At(field, kind.offsets[i]), ctx);
                    }
                }
                return all;
            }
            if (j.is_array()) {
                bool all = true;
                // Stops at the shorter of the two: [1, 2] for three components sets x and y and
                // leaves z, and a fifth number is never looked at.
                for (std::size_t i = 0; i < kind.count && i < j.size(); ++i) {
                    all &= ReadField(j[i], *kind.element, At(field, kind.offsets[i]), ctx);
                }
                return all;
            }
            return false;
        case FieldKindTag::Vector:
            if (!j.is_array()) {
                return false;
            }
            // The text's array is the whole content; elements are filled in place so deferred
            // work may keep their addresses.
            kind.ops.reset(field, j.size());
            {
                bool all = true;
                // Runs to the end after a refusal, so [1, "a", 3] for integers still sets the
                // first and third elements and then answers false. The vector already has its full
                // size, so no element moves while others are being read.
                for (std::size_t i = 0; i < j.size(); ++i) {
                    all &= ReadField(j[i], *kind.element, kind.ops.at(field, i), ctx);
                }
                return all;
            }
        case FieldKindTag::VectorBool: {
            if (!j.is_array()) {
                return false;
            }
            auto& out = *static_cast<std::vector<bool>*>(field);
            out.clear();
            out.resize(j.size());
            bool all = true;
            for (std::size_t i = 0; i < j.size(); ++i) {
                // A real bool for ReadField to write to, as the packed vector cannot give one. It
                // starts false, so a refused element ends up false: [true, 5] gives true and
                // false.
                bool element = false;
                all &= ReadField(j[i], *kind.element, &element, ctx);
                out[i] = element;
            }
            return all;
        }
        case FieldKindTag::Array:
            if (!j.is_array()) {
                return false;
            }
            {
                bool all = true;
                // The length is fixed, so unlike a vector a short list leaves the tail as it was:
                // [1, 2] for three elements keeps the third. Extra values are ignored.
                for (std::size_t i = 0; i < kind.count && i < j.size(); ++i) {
                    all &= ReadField(j[i], *kind.element, At(field, i * kind.element->size), ctx);
                }
                return all;
            }
        case FieldKindTag::Map:
            if (!j.is_object()) {
                return false;
            }
            // The loop below only fills entries and never removes one, so without this keys
            // missing from the text would linger from the old content.
            kind.ops.reset(field, 0);
            {
                bool all = true;
                for (const auto& [key, value] : j.items()) {
                    // The entry is fetched before its value is read, so a key whose value is
                    // refused still has its place in the map.
                    all &= ReadField(value, *kind.element, kind.ops.slot(field, key), ctx);
                }
                return all;
            }
        case FieldKindTag::Optional: {
            if (j.is_null()) {
                kind.ops.clear(field);
                return true;
            }
            // Remembered so that a refused value can be undone. Given "abc", an empty optional
            // integer is filled, refused and cleared again, while one holding 7 still holds 7.
            const bool had = kind.ops.has(field);
            // A value already present is read in place, so a record inside an optional keeps the
            // fields that the text does not mention.
            void* value = had ? kind.ops.at(field, 0) : kind.ops.emplace(field);
            const bool accepted = ReadField(j, *kind.element, value, ctx);
            if (!accepted && !had) {
                kind.ops.clear(field);
            }
            return accepted;
        }
    }
    return false;
}

nlohmann::json WriteField(const FieldKind& kind, const void* field, JsonWriteContext& ctx) {
    return Write<nlohmann::json>(kind, field, ctx);
}

// Record keys come out in the order of the field table here, whereas WriteField gives them sorted
// by name.
nlohmann::ordered_json WriteFieldOrdered(const FieldKind& kind, const void* field,
                                         JsonWriteContext& ctx) {
    return Write<nlohmann::ordered_json>(kind, field, ctx);
}

// Tries the ways to copy in a fixed order: a codec's own clone, then a record field by field, then
// the kind's whole-value assignment. Containers without an assignment go element by element, so
// that codecs and records inside them are cloned with `ctx`.
void CloneField(const FieldKind& kind, const void* source, void* target, CloneContext& ctx) {
    if (kind.tag == FieldKindTag::Codec) {
        kind.clone(kind, source, target, ctx);
        return;
    }
    if (kind.tag == FieldKindTag::Record) {
        // Cloning a record onto itself would lose data: the Map case empties the target before it
        // reads the source.
        if (source == target) {
            return;
        }
        // The source's table supplies the offsets for both sides, so the target must be an object
        // of the same type.
        for (const FieldEntry& entry : kind.table(source).fields) {
            CloneField(*entry.kind, At(source, entry.offset), At(target, entry.offset), ctx);
        }
        return;
    }
    if (kind.assign != nullptr) {
        kind.assign(source, target);
        return;
    }
    switch (kind.tag) {
        case FieldKindTag::Vector: {
            const std::size_t size = kind.ops.size(source);
            // Gives the target the source's length before its elements are addressed, so a target
            // of five cloned from three ends with three.
            kind.ops.reset(target, size);
            for (std::size_t i = 0; i < size; ++i) {
                CloneField(*kind.element, kind.ops.constAt(source, i), kind.ops.at(target, i), ctx);
            }
            return;
        }
        case FieldKindTag::Array:
            for (std::size_t i = 0; i < kind.count; ++i) {
                const std::size_t offset = i * kind.element->size;
                CloneField(*kind.element, At(source, offset), At(target, offset), ctx);
            }
            return;
        case FieldKindTag::Map: {
            // Drops keys that only the target had. The source must be a different map, as it is
            // read after this.
            kind.ops.reset(target, 0);
            MapCloneState state{target, &kind, &ctx};
            kind.ops.forEach(
                source, &state, [](void* user, const std::string& key, const void* element) {
                    auto& s = *static_cast<MapCloneState*>(user);
                    CloneField(*s.kind->element, element, s.kind->ops.slot(s.target, key), *s.ctx);
                });
            return;
        }
        case FieldKindTag::Optional: {
            if (!kind.ops.has(source)) {
                // Without this a value left in the target would survive the cloning of an empty
                // source.
                kind.ops.clear(target);
                return;
            }
            // CloneField needs an existing object to write into, so an empty target is given one
            // first.
            void* value = kind.ops.has(target) ? kind.ops.at(target, 0) : kind.ops.emplace(target);
            CloneField(*kind.element, kind.ops.constAt(source, 0), value, ctx);
            return;
        }
        default:
            return;  // every other kind is copied by assignment above
    }
}

}  // namespace engine::detail
