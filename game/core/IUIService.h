#pragma once
// Gives every scene its user-interface camera and canvas and opens windows by identifier.
// Windows close themselves; nothing keeps a list of them.

#include <functional>
#include <span>
#include <string_view>

#include "framework/core/IProjectService.h"
#include "framework/services/FormatArg.h"
#include "game/core/WindowId.h"

namespace game {

class IUIService : public virtual norix::IProjectService {
public:
    // Creates the UI camera and canvas of the scene that has just loaded.
    virtual void UISceneSetup() = 0;
    // Opens a window under the scene's canvas; with `action` the window gets it as its
    // callback.
    virtual void CreateWindow(WindowId id, std::function<void()> action = {}) = 0;
    // A short notice on top of everything for a few seconds, across scene changes: the
    // translation of `key` formatted with `args`. A newer notice replaces the one on screen.
    // Stand-ins without a screen may leave it as it is.
    virtual void ShowToast(std::string_view /*key*/,
                           std::span<const norix::FormatArg> /*args*/ = {}) {}
};

}  // namespace game
