#pragma once
// Hashes of animation-parameter names, so animators are driven by number instead of by text on
// every frame. FNV-1a over the UTF-8 bytes: stable across runs, builds and platforms.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/EnumNames.h"
#include "framework/core/StringExtensions.h"

namespace norix {

class AnimationsExtensions {
public:
    AnimationsExtensions() = delete;

    static constexpr std::int32_t ToAnimatorHash(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (const char c : name) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        return static_cast<std::int32_t>(hash);
    }

    // The hash of the value's name (of its number when it has none).
    template <class TEnum>
    requires std::is_enum_v<TEnum>
    static std::int32_t ToAnimatorHash(TEnum name) {
        if constexpr (engine::NamedEnum<TEnum>) {
            const std::string_view text = engine::EnumToString(name);
            if (!text.empty()) {
                return ToAnimatorHash(text);
            }
        }
        return ToAnimatorHash(StringExtensions::ToText(name));
    }
};

}  // namespace norix
