#pragma once
// Finds the objects of the live scenes by path ("Canvas/Menu/PlayButton": the first name is a
// root object of a live scene; objects being destroyed and templates do not count) and where a
// widget sits on screen, for code that works the UI as a player would (the autopilot, tests).

#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"

namespace engine {
class World;
}

namespace engine::ui {

class WidgetFinder {
public:
    explicit WidgetFinder(World& world) : _world(world) {}

    // The live object at `path`, or null.
    GameObject* Find(std::string_view path) const;
    template <class T>
    T* Find(std::string_view path) const {
        GameObject* object = Find(path);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    // The centre of the object's rectangle in screen pixels, after a fresh layout; none when the
    // object is missing or not on a canvas that is shown.
    std::optional<glm::vec2> ScreenCenter(std::string_view path) const;

private:
    World& _world;
};

}  // namespace engine::ui
