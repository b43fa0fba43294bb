#pragma once
// The renderer of a windowed run: each frame, after the game's LateUpdate, it draws every
// camera's view of the world, then the UI's draw data over it, and shows the frame. It also
// photographs the last frame for `--screenshot`. Headless it exists and draws nothing.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Event.h"
#include "engine/render/RenderStats.h"

namespace engine {

class IEngine;
class PlatformModule;
class UiTextureProvider;

namespace gl {
class GlRenderer;
class GlRenderTarget;
}  // namespace gl

class RenderModule final : public EngineModule {
public:
    explicit RenderModule(IEngine& engine);
    ~RenderModule() override;

    void Render() override;

    bool IsDrawing() const { return _renderer != nullptr; }
    // The last frame shown, as a PNG. False, after an error line, when no frame was drawn or the
    // file cannot be written.
    bool WriteScreenshot(const std::filesystem::path& file);
    // Draw calls of the 3D pass of the last frame.
    int DrawCallsLastFrame() const;
    // Draw calls, triangles and binds of the 3D pass of the last frame; zero when headless.
    RenderStats StatsLastFrame() const;

private:
    void DrawUi();

    IEngine& _engine;
    PlatformModule* _platform = nullptr;
    std::unique_ptr<gl::GlRenderer> _renderer;
    // Where the frame is drawn when it must be kept for a screenshot.
    std::unique_ptr<gl::GlRenderTarget> _frame;
    std::unique_ptr<UiTextureProvider> _uiTextures;
    bool _uiBackend = false;
    Subscription _sceneLoaded;
    std::int64_t _framesDrawn = 0;
};

}  // namespace engine
