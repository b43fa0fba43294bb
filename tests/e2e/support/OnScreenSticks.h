#pragma once
// Two thumbs on the strike HUD's on-screen joysticks: the left one on throttle (up) and yaw
// (right), the right one on pitch (up) and roll (right). Each stick is pressed at the point
// that deflects it as asked and then dragged as the values change, through the same pointer
// events a touch screen sends; the values take effect when the next frame routes them.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/testing/UiTestDriver.h"
#include "game/drones/InputJoystick.h"
#include "tests/e2e/support/StrikeGuidance.h"

namespace game::e2e {

class OnScreenSticks {
public:
    // `hud`: path of the strike HUD, ending in "/".
    OnScreenSticks(engine::testing::UiTestDriver& ui, std::string_view hud)
        : _ui(ui),
          _thumbs{{{std::string(hud) + "LeftJoystick", kLeftThumb, std::nullopt},
                   {std::string(hud) + "RightJoystick", kRightThumb, std::nullopt}}} {}
    ~OnScreenSticks() { Release(); }
    OnScreenSticks(const OnScreenSticks&) = delete;
    OnScreenSticks& operator=(const OnScreenSticks&) = delete;

    // False when a stick is not on screen (no HUD): nothing is sent for it then.
    bool Hold(const StickValues& sticks) {
        const bool left = Deflect(_thumbs[0], {sticks.yaw, sticks.throttle});
        const bool right = Deflect(_thumbs[1], {sticks.roll, sticks.pitch});
        return left && right;
    }

    // Both thumbs off the screen; the sticks centre themselves.
    void Release() {
        for (Thumb& thumb : _thumbs) {
            if (thumb.at) {
                _ui.Release(thumb.pointerId, *thumb.at);
                thumb.at.reset();
            }
        }
    }

private:
    static constexpr int kLeftThumb = 1;
    static constexpr int kRightThumb = 2;

    struct Thumb {
        std::string path;
        int pointerId;
        std::optional<glm::vec2> at;  // where the thumb is while it touches the screen
    };

    bool Deflect(Thumb& thumb, glm::vec2 deflection) {
        const auto* stick = _ui.Find<InputJoystick>(thumb.path);
        const engine::ui::RectTransform* base = stick != nullptr ? stick->Background() : nullptr;
        if (base == nullptr || !base->GetGameObject().ActiveInHierarchy()) {
            return false;
        }
        const std::optional<glm::vec2> centre =
            _ui.ScreenCenter(thumb.path + "/" + base->GetGameObject().GetName());
        if (!centre) {
            return false;
        }
        const glm::vec2 radius = base->GetSize() * 0.5f * stick->CanvasScaleFactor();
        const glm::vec2 point = *centre + deflection * radius;
        if (!thumb.at) {
            _ui.Press(thumb.pointerId, point);
        } else if (*thumb.at != point) {
            _ui.Move(thumb.pointerId, point);
        }
        thumb.at = point;
        return true;
    }

    engine::testing::UiTestDriver& _ui;
    std::array<Thumb, 2> _thumbs;
};

}  // namespace game::e2e
