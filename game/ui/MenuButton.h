#pragma once
// A tab button of the main menu: shows its content area and marks itself selected with its
// own picture and tint, the other tabs unselected.

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/Image.h"

namespace game {

class MenuWindow;

class MenuButton final : public engine::Behaviour {
public:
    void Construct(MenuWindow* menuWindow);

    // Bound to the button; `area` is the content area this tab shows.
    void SelectWindow(engine::GameObject* area);
    void Selected();
    void NotSelected();

    template <class V>
    void Reflect(V& v) {
        Behaviour::Reflect(v);
        v("_image", _image);
        v("_selectedBtn", _selectedBtn);
        v("_notSelectedBtn", _notSelectedBtn);
        v("_selectedColor", _selectedColor);
        v("_notSelectedColor", _notSelectedColor);
        v.Method("SelectWindow", &MenuButton::SelectWindow);
    }

private:
    engine::Ref<engine::ui::Image> _image;
    // Resources paths of the two pictures.
    std::string _selectedBtn;
    std::string _notSelectedBtn;
    glm::vec4 _selectedColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 _notSelectedColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Ref<MenuWindow> _menuWindow;
};

}  // namespace game
