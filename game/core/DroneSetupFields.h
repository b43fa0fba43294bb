#pragma once
// The set-up's field table, made from GAME_DRONE_SETUP_FIELDS: one typed entry per value with its
// stored name, its member in DroneSetup, its first-run default, its group and its widget. Code
// that treats every value alike (restoring, storing, binding widgets, writing a replay) walks it
// with ForEachSetupField instead of naming the values.

#include <cstddef>
#include <string_view>
#include <tuple>

#include "game/core/DroneSetup.h"

namespace game {

template <class T>
struct SetupField {
    using Type = T;

    std::size_t index;  // position in the table, for per-value arrays
    std::string_view name;
    T DroneSetup::*member;
    T firstRun;
    SetupGroup group;
    std::string_view widget;
};

namespace detail {

enum class SetupFieldIndex : std::size_t {
#define GAME_DRONE_SETUP_INDEX(name, type, firstRun, group, widget) name,
    GAME_DRONE_SETUP_FIELDS(GAME_DRONE_SETUP_INDEX)
#undef GAME_DRONE_SETUP_INDEX
        Count
};

}  // namespace detail

inline constexpr std::size_t kSetupFieldCount =
    static_cast<std::size_t>(detail::SetupFieldIndex::Count);

inline constexpr std::tuple kSetupFields{
#define GAME_DRONE_SETUP_ENTRY(name, type, firstRun, group, widget)           \
    SetupField<type>{static_cast<std::size_t>(detail::SetupFieldIndex::name), \
                     #name,                                                   \
                     &DroneSetup::name,                                       \
                     firstRun,                                                \
                     SetupGroup::group,                                       \
                     widget},
    GAME_DRONE_SETUP_FIELDS(GAME_DRONE_SETUP_ENTRY)
#undef GAME_DRONE_SETUP_ENTRY
};

static_assert(std::tuple_size_v<decltype(kSetupFields)> == kSetupFieldCount);

// Calls `visit(field)` for every entry, in the stored order.
template <class F>
constexpr void ForEachSetupField(F&& visit) {
    std::apply([&visit](const auto&... field) { (visit(field), ...); }, kSetupFields);
}

// The set-up of a first run: every value at its table default.
constexpr DroneSetup FirstRunSetup() {
    DroneSetup setup;
    ForEachSetupField([&setup](const auto& field) { setup.*field.member = field.firstRun; });
    return setup;
}

}  // namespace game
