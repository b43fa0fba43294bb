#pragma once
// The UI as the renderer sees it: the draw data it lays over each frame, and the slot where the
// renderer hands in the textures of sprites once a GL context exists. The UI module implements
// it, so the renderer never knows the UI.

#include <imgui.h>

namespace engine {

class ITextureProvider;

class IUiOverlay {
public:
    virtual ~IUiOverlay() = default;
    // The UI of the last frame built, or null.
    virtual const ImDrawData* DrawData() const = 0;
    // Null goes back to the UI's own headless textures.
    virtual void SetTextureProvider(ITextureProvider* provider) = 0;
};

}  // namespace engine
