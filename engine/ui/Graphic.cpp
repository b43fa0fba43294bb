/*
 * Looks up the RectTransform beside the graphic on each call; a graphic without a game object gets
 * null.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::GetRectTransform() const {
    return HasGameObject() ? GetGameObject().GetComponent<RectTransform>() : nullptr;
}

}  // namespace engine::ui
