#pragma once
// Helpers for tests that walk the drone set-up's field table: another valid value of a field,
// and the path a window's layout binds a field's widget to.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "framework/core/JsonExtensions.h"
#include "game/core/DroneSetup.h"
#include "tests/game/support/GameTestEngine.h"

namespace game {

// A set-up in a failed expectation reads as its stored record.
inline void PrintTo(const DroneSetup& setup, std::ostream* out) {
    *out << norix::JsonExtensions::ToJson(setup);
}

}  // namespace game

namespace game::testing {

// Half a unit more for a number; for an enumeration 2 when it is 1, else 1 (never unset).
template <class T>
T OtherSetupValue(T value) {
    if constexpr (std::is_floating_point_v<T>) {
        return value + 0.5f;
    } else {
        return static_cast<T>(static_cast<std::int32_t>(value) == 1 ? 2 : 1);
    }
}

namespace detail {

inline const nlohmann::json* FindComponent(const nlohmann::json& node, std::string_view type) {
    if (node.is_object()) {
        const auto found = node.find("$type");
        if (found != node.end() && found->is_string() && found->get<std::string>() == type) {
            return &node;
        }
    }
    if (node.is_structured()) {
        for (const auto& child : node) {
            if (const nlohmann::json* component = FindComponent(child, type)) {
                return component;
            }
        }
    }
    return nullptr;
}

}  // namespace detail

// The path the real layout `window` ("Ui/Windows/<window>.json") gives the field `widget` of its
// component `type`; empty when the layout does not bind it.
inline std::string BoundWidget(std::string_view window, std::string_view type,
                               std::string_view widget) {
    std::ifstream in(RealAssets() / "Resources" / "Ui" / "Windows" /
                     (std::string(window) + ".json"));
    const nlohmann::json layout = nlohmann::json::parse(in, nullptr, false);
    const nlohmann::json* component = detail::FindComponent(layout, type);
    if (component == nullptr) {
        return {};
    }
    const auto bound = component->find(std::string(widget));
    return bound != component->end() && bound->is_string() ? bound->get<std::string>()
                                                           : std::string();
}

}  // namespace game::testing
