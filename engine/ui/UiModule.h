#pragma once
// The UI of a run: the one ImGui context (only its fonts and draw lists are used; it exists
// headless too), the event system, the registered canvases and the per-frame work. At the start
// of a frame it routes the queued pointer events against a fresh layout; in the render phase it
// lays every canvas out again and, in a window, builds the frame's draw data for the renderer:
// canvases in drawing order, pixels from the top-left, display size = the screen.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <imgui.h>
#include <glm/vec2.hpp>

#include "engine/core/EngineModule.h"
#include "engine/render/IUiOverlay.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HeadlessTextureProvider.h"
#include "engine/ui/UiLayoutPass.h"

namespace engine {
class IEngine;
class ITextureProvider;
}  // namespace engine

namespace engine::ui {

class Canvas;

class UiModule final : public EngineModule, public IUiOverlay {
public:
    explicit UiModule(IEngine& engine);
    ~UiModule() override;

    // The UI of the running engine, or null.
    static UiModule* Current();

    void PollEvents() override;
    void Render() override;

    EventSystem& Events() { return _events; }
    // The renderer's texture cache; null restores the headless one. Images look their textures
    // up again after a change.
    void SetTextureProvider(ITextureProvider* provider) override;
    ITextureProvider& Textures() { return *_textures; }

    // Lays every canvas out now (layout groups, rectangles, what pointers can hit).
    void Layout();
    // A layout, then the draw lists of every canvas; works headless too.
    void BuildDrawData();
    // The UI of the last BuildDrawData.
    const ImDrawData* DrawData() const override { return &_drawData; }

    UiLayoutPass::Hit Raycast(glm::vec2 screenPoint) const { return _pass.Raycast(screenPoint); }
    const UiLayoutPass& LastLayout() const { return _pass; }

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

private:
    void SortCanvases();
    void PrepareSharedData();

    IEngine& _engine;
    ImGuiContext* _context = nullptr;
    EventSystem _events;
    HeadlessTextureProvider _headlessTextures;
    ITextureProvider* _textures = nullptr;
    std::uint32_t _textureGeneration = 1;
    std::vector<Canvas*> _canvases;
    std::uint64_t _nextSequence = 1;
    UiLayoutPass _pass;
    std::vector<std::unique_ptr<ImDrawList>> _lists;
    std::vector<ImDrawList*> _listPointers;
    ImDrawData _drawData;
};

}  // namespace engine::ui
