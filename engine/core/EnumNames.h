/*
 * Builds a compile-time table of value and name pairs for an enum and searches it in either
 * direction. ENGINE_ENUM_NAMES expands to a function EngineEnumTable that takes the enum by value
 * and returns a std::array; the argument serves only to pick the right overload. The templates
 * call that function unqualified, so it is found through the enum's namespace. The macros below
 * repeat one entry per listed name, from 1 up to 48. A member left out of the list still compiles,
 * but the look-ups treat it as undefined.
 */
#pragma once
// Name tables for enumerations: one macro next to the enum gives name <-> value look-ups.
//
//   enum class MissionId { None = 0, DevPolygon = 1, LearningCenter = 2 };
//   ENGINE_ENUM_NAMES(MissionId, None, DevPolygon, LearningCenter)
//
//   engine::EnumToString(MissionId::DevPolygon)    -> "DevPolygon"
//   engine::EnumFromString<MissionId>("DevPolygon") -> MissionId::DevPolygon
//
// The macro must stand in the enum's own namespace, so argument-dependent look-up finds it.

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

// One row of a table. It is a plain aggregate, so the macro can fill it with braces and the whole
// table can be a constant.
template <class E>
struct EnumEntry {
    E value;
    // Points at a string literal made by the macro, so names handed out stay valid after the table
    // itself is gone.
    std::string_view name;
};

// Holds for an enum whose table function can be found. Other types are turned away at the call
// with an unmet constraint instead of an error inside the look-up.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    {EngineEnumTable(e)};
};

// Returns the table by value, in the order the names were listed, so a caller should keep the
// array while iterating or holding references into it.
template <NamedEnum E>
constexpr auto EnumEntries() {
    // E{} is the value zero and need not be a member, as the table does not depend on it.
    return EngineEnumTable(E{});
}

// The member name, or empty text for a value outside the table.
template <NamedEnum E>
constexpr std::string_view EnumToString(E value) {
    // A linear search in listing order: when two members share a value, the name listed first is
    // returned.
    for (const auto& entry : EngineEnumTable(value)) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    return {};
}

// Matches the whole name exactly, including case: "DevPolygon" is found, "devpolygon" and
// "MissionId::DevPolygon" are not. Two names for one value both work here.
template <NamedEnum E>
constexpr std::optional<E> EnumFromString(std::string_view name) {
    for (const auto& entry : EngineEnumTable(E{})) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    // Empty rather than a default, so an unknown name cannot be mistaken for a member with value
    // zero.
    return std::nullopt;
}

// Useful after a cast from a number: with the MissionId example above, 2 is defined and 7 is not.
// Values are compared one by one, so gaps in the numbering are handled, but a combination of flags
// counts only if it is listed itself.
template <NamedEnum E>
constexpr bool EnumIsDefined(E value) {
    for (const auto& entry : EngineEnumTable(value)) {
        if (entry.value == value) {
            return true;
        }
    }
    return false;
}

}  // namespace engine

// Gives its argument one more scan. Preprocessors that pass __VA_ARGS__ on as a single argument
// need this to split it at the commas again.
#define ENGINE_ENUM_DETAIL_EXPAND(x) x
// Makes one row: for MissionId and None it gives EnumEntry<MissionId>{MissionId::None, "None"},
// with a comma after it. The comma separates the rows, and a trailing one is allowed in the braces
// of the array. The leading :: on engine keeps the name right in whatever namespace the macro is
// used.
#define ENGINE_ENUM_DETAIL_ENTRY(E, v) ::engine::EnumEntry<E>{E::v, #v},
// clang-format off
#define ENGINE_ENUM_DETAIL_FE_1(E, m, x) m(E, x)
// Each step applies m to the first name and passes the rest to the step one lower, ending at FE_1.
// A macro cannot expand itself again, which is why every count needs a macro of its own.
#define ENGINE_ENUM_DETAIL_FE_2(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_1(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_3(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_2(E, m, __VA_ARGS__))
// For four names a, b, c, d this gives m(E, a) m(E, b) m(E, c) m(E, d), keeping the listed order.
#define ENGINE_ENUM_DETAIL_FE_4(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_3(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_5(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_4(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_6(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_5(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_7(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_6(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_8(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_7(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_9(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_8(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_10(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_9(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_11(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_10(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_12(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_11(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_13(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_12(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_14(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_13(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_15(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_14(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_16(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_15(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_17(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_16(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_18(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_17(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_19(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_18(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_20(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_19(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_21(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_20(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_22(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_21(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_23(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_22(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_24(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_23(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_25(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_24(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_26(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_25(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_27(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_26(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_28(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_27(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_29(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_28(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_30(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_29(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_31(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_30(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_32(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_31(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_33(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_32(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_34(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_33(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_35(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_34(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_36(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_35(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_37(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_36(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_38(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_37(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_39(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_38(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_40(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_39(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_41(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_40(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_42(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_41(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_43(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_42(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_44(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_43(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_45(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_44(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_46(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_45(E, m, __VA_ARGS__))
#define ENGINE_ENUM_DETAIL_FE_47(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_46(E, m, __VA_ARGS__))
// The longest list supported. A longer one needs a new step here, one more placeholder in PICK,
// and the new macro at the head of the list in FOR_EACH; the three must grow together.
#define ENGINE_ENUM_DETAIL_FE_48(E, m, x, ...) m(E, x) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_FE_47(E, m, __VA_ARGS__))
// Returns its 49th argument, whatever the others are; the trailing dots swallow what is left over.
#define ENGINE_ENUM_DETAIL_PICK(_1,_2,_3,_4,_5,_6,_7,_8,_9,_10,_11,_12,_13,_14,_15,_16,_17,_18,_19,_20,_21,_22,_23,_24,_25,_26,_27,_28,_29,_30,_31,_32,_33,_34,_35,_36,_37,_38,_39,_40,_41,_42,_43,_44,_45,_46,_47,_48,N,...) N
// Chooses the step that fits the number of names. The names go in front of the steps listed from
// 48 down to 1, so each name pushes the list one place to the right. With 3 names, the 49th
// argument is the 46th step in the list, FE_3, which is then called with the names. The descending
// order is essential: a step out of place would be called with the wrong number of names.
#define ENGINE_ENUM_DETAIL_FOR_EACH(E, m, ...) ENGINE_ENUM_DETAIL_EXPAND(ENGINE_ENUM_DETAIL_PICK(__VA_ARGS__, \
    ENGINE_ENUM_DETAIL_FE_48, ENGINE_ENUM_DETAIL_FE_47, ENGINE_ENUM_DETAIL_FE_46, ENGINE_ENUM_DETAIL_FE_45, ENGINE_ENUM_DETAIL_FE_44, \
    ENGINE_ENUM_DETAIL_FE_43, ENGINE_ENUM_DETAIL_FE_42, ENGINE_ENUM_DETAIL_FE_41, ENGINE_ENUM_DETAIL_FE_40, ENGINE_ENUM_DETAIL_FE_39, \
    ENGINE_ENUM_DETAIL_FE_38, ENGINE_ENUM_DETAIL_FE_37, ENGINE_ENUM_DETAIL_FE_36, ENGINE_ENUM_DETAIL_FE_35, ENGINE_ENUM_DETAIL_FE_34, \
    ENGINE_ENUM_DETAIL_FE_33, ENGINE_ENUM_DETAIL_FE_32, ENGINE_ENUM_DETAIL_FE_31, ENGINE_ENUM_DETAIL_FE_30, ENGINE_ENUM_DETAIL_FE_29, \
    ENGINE_ENUM_DETAIL_FE_28, ENGINE_ENUM_DETAIL_FE_27, ENGINE_ENUM_DETAIL_FE_26, ENGINE_ENUM_DETAIL_FE_25, ENGINE_ENUM_DETAIL_FE_24, \
    ENGINE_ENUM_DETAIL_FE_23, ENGINE_ENUM_DETAIL_FE_22, ENGINE_ENUM_DETAIL_FE_21, ENGINE_ENUM_DETAIL_FE_20, ENGINE_ENUM_DETAIL_FE_19, \
    ENGINE_ENUM_DETAIL_FE_18, ENGINE_ENUM_DETAIL_FE_17, ENGINE_ENUM_DETAIL_FE_16, ENGINE_ENUM_DETAIL_FE_15, ENGINE_ENUM_DETAIL_FE_14, \
    ENGINE_ENUM_DETAIL_FE_13, ENGINE_ENUM_DETAIL_FE_12, ENGINE_ENUM_DETAIL_FE_11, ENGINE_ENUM_DETAIL_FE_10, ENGINE_ENUM_DETAIL_FE_9, \
    ENGINE_ENUM_DETAIL_FE_8, ENGINE_ENUM_DETAIL_FE_7, ENGINE_ENUM_DETAIL_FE_6, ENGINE_ENUM_DETAIL_FE_5, ENGINE_ENUM_DETAIL_FE_4, \
    ENGINE_ENUM_DETAIL_FE_3, ENGINE_ENUM_DETAIL_FE_2, ENGINE_ENUM_DETAIL_FE_1)(E, m, __VA_ARGS__))
// clang-format on

#define ENGINE_ENUM_NAMES(E, ...)                                                                 \
    [[maybe_unused]] constexpr auto EngineEnumTable(E) {                                          \
        return std::array{ENGINE_ENUM_DETAIL_FOR_EACH(E, ENGINE_ENUM_DETAIL_ENTRY, __VA_ARGS__)}; \
    }
