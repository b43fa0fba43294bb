#pragma once
// The flight input of a mission scene and an overlay canvas on a 1280x720 screen (a canvas
// scale of 2/3), with the game's joystick templates placed on it and a driver for pointers.

#include <string>

#include <glm/vec2.hpp>

#include "engine/platform/Screen.h"
#include "engine/scene/Instantiate.h"
#include "engine/testing/UiTestDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/drones/InputJoystick.h"
#include "tests/game/drones/FlightRig.h"

namespace game::testing {

class JoystickRig {
public:
    JoystickRig()
        : _screenBefore{engine::Screen::Width(), engine::Screen::Height()},
          _driver((engine::Screen::SetSize(1280, 720), *_flight.Engine())) {
        engine::GameObject& object = engine::GameObject::Create("Canvas");
        object.AddComponent<engine::ui::RectTransform>();
        _canvas = &object.AddComponent<engine::ui::Canvas>();
    }
    ~JoystickRig() { engine::Screen::SetSize(_screenBefore.x, _screenBefore.y); }
    JoystickRig(const JoystickRig&) = delete;
    JoystickRig& operator=(const JoystickRig&) = delete;

    FlightRig& Flight() { return _flight; }
    IInputWrapperService& Input() { return _flight.Input(); }
    engine::testing::UiTestDriver& Driver() { return _driver; }
    engine::ui::Canvas& Canvas() { return *_canvas; }

    // A copy of "Prefabs/Ui/<name>" on the canvas, started.
    InputJoystick& Place(const std::string& name) {
        const engine::GameObject* prefab =
            _flight.Engine()->GetResources().Load<engine::GameObject>("Prefabs/Ui/" + name);
        EXPECT_NE(prefab, nullptr) << name;
        engine::GameObject& copy = engine::Instantiate(*prefab, _canvas->GetTransform());
        Frames(1);
        return *copy.GetComponent<InputJoystick>();
    }

    // The centre of the stick's base and its radius, in screen pixels.
    static glm::vec2 Centre(const JoystickBase& stick) {
        glm::vec2 centre{0.0f};
        EXPECT_TRUE(stick.Background()->LocalPointToScreenPoint({0.0f, 0.0f}, centre));
        return centre;
    }
    float RadiusPixels(const JoystickBase& stick) const {
        return stick.Background()->GetSize().x * 0.5f * _canvas->ScaleFactor();
    }
    // A point `offset` base radii away from the stick's centre.
    glm::vec2 At(const JoystickBase& stick, glm::vec2 offset) const {
        return Centre(stick) + offset * RadiusPixels(stick);
    }

    void Frames(int count) { _flight.Steps(count); }

private:
    glm::ivec2 _screenBefore;
    FlightRig _flight;
    engine::testing::UiTestDriver _driver;
    engine::ui::Canvas* _canvas = nullptr;
};

}  // namespace game::testing
