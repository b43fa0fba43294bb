#pragma once
// Shows the Android status bar, transparent, over the game when the object first becomes
// active: the bar colour is set to transparent and the full-screen flag cleared, on Android's
// UI thread. Other platforms have no status bar over the game, and there it does nothing.

#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace norix {

class StatusBar final : public engine::Behaviour {
public:
    // The window flag of full-screen mode, cleared so the bar shows.
    static constexpr std::int32_t FullScreenFlag = 0x400;

    void Awake() override;

    // A colour (x, y, z, w = red, green, blue, alpha) as Android takes it: alpha, red, green, blue
    // from the high byte down, each component clamped to [0, 1] and scaled to 0..255 with rounding.
    static std::uint32_t ColorToARGB(const glm::vec4& color);

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
    }
};

}  // namespace norix
