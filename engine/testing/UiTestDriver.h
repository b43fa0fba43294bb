#pragma once
// Drives the UI of a headless engine the way a player would, for tests: finds widgets by object
// path ("Canvas/Menu/PlayButton": the first name is a root object of a live scene), clicks and
// drags them at the centre of their rectangle, presses and releases pointers at screen points,
// reads labels and steps frames. Pointer events are routed by the next frame, as on a device.

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Engine;
}

namespace engine::testing {

class UiTestDriver {
public:
    explicit UiTestDriver(Engine& engine);

    // The live object at `path`, or null (objects being destroyed and templates do not count).
    GameObject* Find(std::string_view path) const;
    template <class T>
    T* Find(std::string_view path) const {
        GameObject* object = Find(path);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    // The centre of the object's rectangle in screen pixels, after a fresh layout; none when the
    // object is missing or not on a canvas that is shown.
    std::optional<glm::vec2> ScreenCenter(std::string_view path) const;

    // Press and release at the centre of the widget within one frame. False when it has no place
    // on screen (nothing is sent then).
    bool Click(std::string_view path, int pointerId = ui::EventSystem::kMouse);
    // Press at the centre, move by `delta` pixels in `steps` frames, release.
    bool Drag(std::string_view path, glm::vec2 delta, int steps = 4,
              int pointerId = ui::EventSystem::kMouse);

    // Single pointer events, routed by the next Step.
    void Press(int pointerId, glm::vec2 screenPoint);
    void Move(int pointerId, glm::vec2 screenPoint);
    void Release(int pointerId, glm::vec2 screenPoint);

    // The label's text as set (mark-up included); none when there is no Text at `path`.
    std::optional<std::string> LabelText(std::string_view path) const;
    // The same with rich-text tags that take effect removed.
    std::optional<std::string> VisibleText(std::string_view path) const;

    void Step(int frames = 1);

private:
    Engine& _engine;
};

}  // namespace engine::testing
