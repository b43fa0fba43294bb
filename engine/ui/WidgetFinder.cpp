/*
 * Resolves slash-separated paths against root objects, and lays the UI out before measuring a
 * widget.
 */
#include "engine/ui/WidgetFinder.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

namespace engine::ui {

GameObject* WidgetFinder::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    // With no slash, `slash` is npos and the whole path is the root name. "Canvas/Menu/PlayButton"
    // splits into "Canvas" and "Menu/PlayButton".
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& object : _world.Objects()) {
        const GameObject& candidate = *object;
        if (candidate.GetTransform().GetParent() != nullptr || candidate.IsDestroyPending() ||
            candidate.GetScene() == nullptr || candidate.GetScene()->IsTemplates() ||
            candidate.GetName() != rootName) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return object.get();
        }
        // Roots may share a name, so a failed search below one goes on to the next.
        if (GameObject* found = candidate.Find(path.substr(slash + 1))) {
            return found;
        }
    }
    return nullptr;
}

// Needs a current UiModule once the object is found active. A rectangle at x 100, y 40, sized 200
// by 60, gives (200, 70).
std::optional<glm::vec2> WidgetFinder::ScreenCenter(std::string_view path) const {
    const auto* rect = Find<RectTransform>(path);
    Rect screen;
    if (rect == nullptr || !rect->GetGameObject().ActiveInHierarchy()) {
        return std::nullopt;
    }
    UiModule::Current()->Layout();  // layout groups place their children here
    if (!rect->GetScreenRect(screen)) {
        return std::nullopt;
    }
    return glm::vec2(screen.x + screen.width * 0.5f, screen.y + screen.height * 0.5f);
}

}  // namespace engine::ui
