#pragma once
// A headless engine with a 1920x1080 screen and helpers to build UI trees in code.

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/testing/UiTestDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "tests/support/TestEngine.h"

namespace engine::ui::testing {

class UiFixture {
public:
    UiFixture() : _driver((Screen::SetSize(1920, 1080), *_engine)) {}
    ~UiFixture() { Screen::SetSize(1920, 1080); }

    Engine& GetEngine() { return *_engine; }
    engine::testing::UiTestDriver& Driver() { return _driver; }
    UiModule& Ui() { return *UiModule::Current(); }

    // A root object with an overlay canvas (reference 1920x1080).
    Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject& object = GameObject::Create(name);
        object.AddComponent<RectTransform>();
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        return canvas;
    }

    // A child rectangle placed by its lower-left corner and size, in canvas units of a
    // 1920x1080 canvas (anchors and pivot at the parent's lower-left corner).
    static RectTransform& MakeRect(GameObject& parent, const std::string& name, glm::vec2 min,
                                   glm::vec2 size) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetParent(&parent.GetTransform(), false);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetAnchoredPosition(min);
        rect.SetSizeDelta(size);
        return rect;
    }
    static Image& MakeImage(GameObject& parent, const std::string& name, glm::vec2 min,
                            glm::vec2 size) {
        return MakeRect(parent, name, min, size).GetGameObject().AddComponent<Image>();
    }

private:
    engine::testing::TestEngine _engine;
    engine::testing::UiTestDriver _driver;
};

}  // namespace engine::ui::testing
