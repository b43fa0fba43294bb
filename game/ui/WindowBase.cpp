/*
 * Looks up the UI service in Awake, so _ui stays null in a window whose own Awake skips this one.
 */
#include "game/ui/WindowBase.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Instantiate.h"

namespace game {

void WindowBase::Awake() {
    _ui = GetService<IUIService>();
}

void WindowBase::Close() {
    engine::Destroy(GetGameObject());
}

}  // namespace game
