#pragma once
// Shortcuts on scene objects and components: switching them on and off, reading a collider's tag
// as an enumeration, and colour mark-up for rich-text labels.

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "framework/core/EnumExtensions.h"

namespace norix {

class MonoExtensions {
public:
    MonoExtensions() = delete;

    static void SetActiveGameObject(const engine::Component& component, bool value) {
        component.GetGameObject().SetActive(value);
    }

    // Any component with an enabled switch: behaviours and colliders alike.
    template <class TComponent>
    requires requires(TComponent& c, bool v) { c.SetEnabled(v); }
    static void SetActiveComponent(TComponent& component, bool value) {
        component.SetEnabled(value);
    }

    // A tag that names no member reads as the value 0.
    template <class TEnum>
    requires std::is_enum_v<TEnum>
    static bool TagIsEnum(const engine::Component& collider, TEnum enumValue) {
        return EnumExtensions::ToEnumOrDefault<TEnum>(collider.GetGameObject().GetTag()) ==
               enumValue;
    }

    // The name of the collider's layer, parsed the same way; an unnamed layer reads as 0.
    template <class TEnum>
    requires std::is_enum_v<TEnum>
    static bool LayerIsEnum(const engine::Component& collider, TEnum enumValue) {
        const std::string_view name =
            engine::LayerMask::LayerToName(collider.GetGameObject().GetLayer());
        return EnumExtensions::ToEnumOrDefault<TEnum>(name) == enumValue;
    }

    // "<color=#RRGGBBAA>value</color>"; channels 0-1 are clamped, scaled to 0-255 and rounded.
    static std::string ToTextColor(std::string_view value, const glm::vec4& color);
};

}  // namespace norix
